// Rough drags per second on one core: one drag of the rough player (the level loaded afresh, the
// start tap, the gesture and the tail that watches what it set going), with the motion probe
// sampling every frame as the runner's --rough does. Baseline ("x_baseline"): the same level
// loaded and started the same way and stepped for as many frames with no finger at all.
#include <string>

#include <benchmark/benchmark.h>

#include "app/session/game_session.h"
#include "app/tools/motion_report.h"
#include "app/tools/rough_player.h"
#include "bench_ratio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace {

void BM_RoughDrag(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Engine engine;
  app::GameSession session(engine, app::FindLevelsFolder(""));
  std::string error;
  const int level = static_cast<int>(state.range(0));
  if (!session.Open(error) || level >= static_cast<int>(session.Build().size())) {
    state.SkipWithError(error.empty() ? "no such level" : error.c_str());
    return;
  }
  engine.LoadSceneNow(level);
  engine.Step(1.0f / 60.0f);
  const std::vector<app::RoughDrag> drags =
      app::MakeRoughDrags(app::ReadRoughLayout(engine), 26, 8);
  if (drags.empty()) {
    state.SkipWithError("the level has no rope");
    return;
  }
  std::size_t next = 0;
  int frames = 0;
  app::MotionProbe probe;
  auto subject = [&] {
    const app::RoughDrag& drag = drags[next++ % drags.size()];
    probe.Reset();
    frames = 0;
    app::PlayRoughDrag(engine, drag, [&] {
      probe.Sample(engine);
      ++frames;
    });
  };
  // As many watched frames as the drag just played, with no finger.
  auto baseline = [&] {
    app::RoughDrag idle;
    idle.Level = level;
    idle.TailFrames = frames;
    probe.Reset();
    app::PlayRoughDrag(engine, idle, [&] { probe.Sample(engine); });
  };
  for (auto _ : state) {
    subject();
  }
  bench::ReportRatio(state, subject, baseline, 1, 8);
  state.counters["drags_per_s"] = state.counters["subject_us"] > 0
                                      ? 1e6 / static_cast<double>(state.counters["subject_us"])
                                      : 0;
  state.SetLabel(session.Build()[static_cast<std::size_t>(level)].Name);
}
BENCHMARK(BM_RoughDrag)->Arg(1)->Arg(7)->Arg(15)->Unit(benchmark::kMillisecond);

}  // namespace
