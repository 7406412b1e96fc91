// Headless replay speed per level: the level's winning demo track played from its scene's load
// to its finish, stepped at 1/60 s as the runner steps it. The figure is game time over wall
// time ("x_real_time"; its baseline is real time itself) and game time over the process's CPU
// time ("cpu_x_real_time"); the runner's summary gives the first for the whole build.
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include "app/session/game_session.h"
#include "bench_ratio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

void BM_HeadlessReplay(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Engine engine;
  app::GameSession session(engine, app::FindLevelsFolder(""));
  std::string error;
  const int index = static_cast<int>(state.range(0));
  if (!session.Open(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const engine::DemoTrack* track = session.WinningTrack(index);
  if (!track) {
    state.SkipWithError("the level has no winning track");
    return;
  }
  double gameSeconds = 0, wallSeconds = 0, cpuSeconds = 0, best = 0;
  for (auto _ : state) {
    const double cpuStart = bench::ProcessCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    engine.LoadSceneNow(index);
    session.AfterStep();
    session.Play(*track);
    int frames = 0;
    while (frames < 90 * 60 && session.Finish() == app::Outcome::None) {
      session.BeforeStep();
      engine.Step(kStep);
      session.AfterStep();
      ++frames;
    }
    session.StopPlaying();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(wall);
    cpuSeconds += bench::ProcessCpuSeconds() - cpuStart;
    gameSeconds += frames * kStep;
    wallSeconds += wall;
    best = std::max(best, frames * kStep / wall);
  }
  state.counters["x_real_time"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
  state.counters["best_x_real_time"] = best;
  // Over CPU time instead of wall time: what one core gives when the machine is shared.
  state.counters["cpu_x_real_time"] = cpuSeconds > 0 ? gameSeconds / cpuSeconds : 0;
  state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
  state.SetLabel(track->Name);
}
BENCHMARK(BM_HeadlessReplay)->DenseRange(1, 15)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
