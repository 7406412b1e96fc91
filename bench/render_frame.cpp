// Frame time of each level in the game window on the machine's GL (Mesa's llvmpipe here),
// through SDL's offscreen driver: engine step, draw list, drawing at 1080x1920, the swap, waited
// for with glFinish. The budget is 16.7 ms (60 fps). Each level's frame is drawn the way the
// window chooses on this GL (on a software renderer: the 3D scene at a half or a third of the
// size, by the rasterizer threads, lit per vertex, scaled up),
// against its baseline: the same frame with the 3D scene at the layout's full size; and against
// the floor of any frame on this GL, one that only clears the window and presents it
// ("x_clear_present", with that frame's time in "clear_present_ms").
#include <string>

#include <benchmark/benchmark.h>

#include "app/desktop/game_window.h"
#include "app/render/frame_renderer.h"
#include "app/render/gl.h"
#include "app/session/game_session.h"
#include "bench_ratio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace {

// The argument is the level's build index; frames are timed after the start tap.
void LevelFrame(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Engine engine;
  app::GameSession session(engine, app::FindLevelsFolder(""));
  std::string error;
  const int index = static_cast<int>(state.range(0));
  if (!session.Open(error) || index >= static_cast<int>(session.Build().size())) {
    state.SkipWithError(error.empty() ? "the build has no level with that index" : error.c_str());
    return;
  }
  app::WindowOptions options;
  options.Offscreen = true;
  options.Vsync = false;
  app::GameWindow window;
  app::FrameRenderer frame, fullFrame;
  app::FrameOptions frameOptions;
  frameOptions.Samples = 0;
  app::FrameOptions fullOptions = frameOptions;
  fullOptions.SceneScale = 1;
  if (!window.Open(options, error) || !frame.Create(frameOptions, error) ||
      !fullFrame.Create(fullOptions, error)) {
    state.SkipWithError(("no off-screen GL context: " + error).c_str());
    return;
  }
  engine.LoadSceneNow(index);
  auto stepWith = [&](app::FrameRenderer& renderer) {
    engine.Step(1.0f / 60.0f);
    renderer.Draw(engine, engine.GetTime().DeltaTime(), window);
    renderer.Present(window);
    window.Swap();
    app::FrameRenderer::Finish();
  };
  auto step = [&] { stepWith(frame); };
  auto full = [&] { stepWith(fullFrame); };
  auto clearPresent = [&] {
    int w = 0, h = 0;
    window.DrawableSize(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    window.Swap();
    app::FrameRenderer::Finish();
  };
  step();
  engine.GetInput().QueuePointerDown({540, 300});
  step();
  engine.GetInput().QueuePointerUp({540, 300});
  for (int i = 0; i < 30; ++i) {
    step();
    full();
  }
  for (auto _ : state) {
    step();
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  bench::ReportRatio(state, step, full, 10, 3);
  const auto floor = bench::ReportRatio(state, step, clearPresent, 10, 3, "x_clear_present");
  state.counters["frame_ms"] = floor.first.wall * 1e3;
  state.counters["clear_present_ms"] = floor.second.wall * 1e3;
  state.SetLabel(engine.ActiveScene().Name() + ": " + frame.Choice() +
                 "; x_baseline: against the 3D scene at full size; x_clear_present: against a "
                 "frame that only clears and presents");
}

BENCHMARK(LevelFrame)->DenseRange(1, 15)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
