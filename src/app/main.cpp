// Buoyline's executable: the game window, or the headless runner with --headless or when there
// is no display.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/command_line.h"
#include "app/demo_scene.h"
#include "app/runners.h"
#include "platform/anim/register_anim_types.h"
#include "platform/core/core.h"
#include "platform/core/register_core_types.h"
#include "platform/render/register_render_types.h"

namespace {

// A variable that is set but empty counts as no display, the same as one that is not set.
bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

// The demo scene is loaded whatever the options say: Level and Demo only add a message. Level 0
// and negative values pass without one.
void StartBuild(engine::Engine& engine, const app::AppOptions& options) {
  app::LoadDemoBuild(engine);
  if (options.Level > 0) {
    std::printf("Level %d is not in the build yet (it holds only the demo scene): starting the demo scene.\n",
                options.Level);
  }
  if (options.Demo) {
    std::printf("The demo player is not available yet: running the scene without a demo track.\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  app::AppOptions options;
  std::string error;
  if (!app::ParseCommandLine(argc, argv, options, error)) {
    std::fprintf(stderr, "buoyline: %s\n%s", error.c_str(), app::UsageText());
    return 2;
  }
  if (options.Help) {
    std::printf("%s", app::UsageText());
    return 0;
  }
  engine::RegisterCoreTypes();
  engine::RegisterAnimTypes();
  engine::RegisterRenderTypes();
  bool headless = options.Headless;
  if (!headless && !HasDisplay()) {
    std::printf("No display found: running the headless runner.\n");
    headless = true;
  }
  // Settled once, after the display check. A run that drops to the headless runner because the
  // window failed to open therefore keeps the echo on.
  engine::Log::SetEcho(!headless);
  engine::Engine engine;
  StartBuild(engine, options);
  if (!headless) {
    bool opened = false;
    int code = app::RunWindow(engine, options, false, opened);
    // The exit code counts only if the window opened. Otherwise the same engine, with its scene
    // already loaded, goes on to RunHeadless, which tries RunWindow once more, off-screen, if a
    // screenshot was asked for.
    if (opened) {
      return code;
    }
    std::printf("The window could not open: running the headless runner.\n");
  }
  return app::RunHeadless(engine, options);
}
