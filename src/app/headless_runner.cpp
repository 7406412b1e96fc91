/*
 * Steps the engine at a fixed 1/60 s without a window, 60 frames by default, after first trying an
 * off-screen RunWindow when a screenshot is asked for.
 */
#include <cstdio>

#include "app/runners.h"
#include "platform/core/log.h"

namespace app {

int RunHeadless(engine::Engine& engine, const AppOptions& options) {
  if (!options.Screenshot.empty()) {
    bool opened = false;
    int code = RunWindow(engine, options, true, opened);
    // Once the context opened, its exit code stands, even a failure; only a failed open goes on to
    // plain stepping.
    if (opened) {
      return code;
    }
    std::fprintf(stderr, "buoyline: no off-screen GL context; running without a screenshot.\n");
  }
  const int frames = options.Frames > 0 ? options.Frames : 60;
  for (int i = 0; i < frames; ++i) {
    engine.Step(1.0f / 60.0f);
  }
  std::printf("Buoyline headless runner: the build has no levels yet; stepped %d frames of \"%s\".\n",
              engine.GetTime().FrameCount(), engine.ActiveScene().Name().c_str());
  return 0;
}

}  // namespace app
