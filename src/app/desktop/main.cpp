// Buoyline's executable: the game window, or the headless runner with --headless or when there
// is no display; --check reports problems in the levels.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "app/desktop/dev_view.h"
#include "app/session/command_line.h"
#include "app/session/game_session.h"
#include "app/session/runners.h"
#include "platform/core/core.h"
#include "platform/sdk/sdk_recorder.h"

namespace {

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

// The runner plays from a fresh install and never touches the player's stored progress.
std::filesystem::path ScratchPreferences() {
  std::error_code ec;
  std::filesystem::path dir =
      std::filesystem::temp_directory_path(ec) / ("buoyline-run-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir, ec);
  return dir / "preferences.txt";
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
  bool headless = options.Headless || options.Check;
  if (!headless && !HasDisplay()) {
    std::printf("No display found: running the headless runner.\n");
    headless = true;
  }
  engine::Log::SetEcho(!headless);
  engine::EngineOptions engineOptions;
  std::filesystem::path scratch;
  if (headless) {
    scratch = ScratchPreferences();
    engineOptions.PreferencesFile = scratch;
  }
  int code = 0;
  {
    engine::Engine engine(engineOptions);
    app::GameSession session(engine, app::FindLevelsFolder(options.LevelsDir));
    session.OnCourse = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
    if (!session.Open(error)) {
      std::fprintf(stderr, "buoyline: %s\n", error.c_str());
      return 1;
    }
    if (options.PrintSdk) {
      engine::SdkRecorder::SetLineOutput(stdout);
    }
    if (!options.SdkLog.empty() && !engine::SdkRecorder::SetJsonLinesFile(options.SdkLog)) {
      std::fprintf(stderr, "buoyline: cannot write %s\n", options.SdkLog.c_str());
      return 1;
    }
    if (options.Check) {
      code = app::RunCheck(engine, session);
    } else if (!headless) {
      engine.LoadSceneNow(options.Level >= 0 ? options.Level : 0);
      int demoScene = -2;
      app::DevViewOptions devOptions;
      devOptions.ShowFps = options.ShowFps;
      devOptions.FreeCamera = options.FreeCamera;
      app::DevView devView(devOptions);
      app::FrameHooks hooks{[&] { session.BeforeStep(); },
                            [&] {
                              session.AfterStep();
                              devView.AfterStep(engine);
                              int index = engine.ActiveScene().BuildIndex();
                              if (options.Demo && index >= 1 && index != demoScene) {
                                demoScene = index;
                                if (const engine::DemoTrack* track = session.WinningTrack(index)) {
                                  session.Play(*track);
                                }
                              }
                            }};
      bool opened = false;
      code = app::RunWindow(engine, options, false, opened, hooks);
      if (!opened) {
        std::printf("The window could not open: running the headless runner.\n");
        code = app::RunHeadless(engine, session, options);
      }
    } else {
      code = app::RunHeadless(engine, session, options);
    }
  }
  if (!scratch.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(scratch.parent_path(), ec);
  }
  return code;
}
