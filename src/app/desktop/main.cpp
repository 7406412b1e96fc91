// Buoyline's executable: the game window, or the headless runner with --headless or when there
// is no display; --check reports problems in the levels.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/desktop/dev_view.h"
#include "app/session/command_line.h"
#include "app/session/demo_recorder.h"
#include "app/session/game_session.h"
#include "app/session/level_flow.h"
#include "app/session/level_watcher.h"
#include "app/session/runners.h"
#include "platform/core/core.h"
#include "platform/core/stale_files.h"
#include "platform/sdk/sdk_recorder.h"

namespace {

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  // SDL's offscreen driver needs no display: asking for it is asking for a window without one.
  return (x && *x) || (wayland && *wayland) || (driver && std::string(driver) == "offscreen");
}

// The runner plays from a fresh install and never touches the player's stored progress: its
// preferences live in a scratch folder that goes on every way out (a normal return, an early
// error, exit(), Ctrl-C or a termination signal).
class ScratchFolder {
 public:
  static constexpr const char* kPrefix = "buoyline-run-";
  ~ScratchFolder() { Remove(); }

  std::filesystem::path Create() {
    std::error_code ec;
    _dir = std::filesystem::temp_directory_path(ec) / (kPrefix + std::to_string(::getpid()));
    const std::filesystem::path file = _dir / "preferences.txt";
    // The signal handler may only make plain system calls: it gets its paths ready-made. It is
    // in place before the folder exists, so a signal in between cannot leave the folder behind.
    Copy(_signalPaths[0], file.string() + ".tmp");
    Copy(_signalPaths[1], file.string() + ".bak.tmp");
    Copy(_signalPaths[2], file.string() + ".bak");
    Copy(_signalPaths[3], file.string());
    Copy(_signalPaths[4], _dir.string());
    Current() = this;
    std::atexit([] {
      if (Current()) Current()->Remove();
    });
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
      std::signal(signal, OnSignal);
    }
    std::filesystem::remove_all(_dir, ec);
    std::filesystem::create_directories(_dir, ec);
    return file;
  }

  void Remove() {
    if (!_dir.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(_dir, ec);
      _dir.clear();
    }
    if (Current() == this) {
      Current() = nullptr;
    }
  }

 private:
  static ScratchFolder*& Current() {
    static ScratchFolder* current = nullptr;
    return current;
  }
  static void Copy(char (&to)[512], const std::string& from) {
    std::snprintf(to, sizeof to, "%s", from.c_str());
  }
  static void OnSignal(int signal) {
    if (ScratchFolder* s = Current()) {
      for (int i = 0; i < kFiles; ++i) {
        ::unlink(s->_signalPaths[i]);
      }
      ::rmdir(s->_signalPaths[kFiles]);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }

  static constexpr int kFiles = 4;  // the preferences, its .bak and their temporaries
  std::filesystem::path _dir;
  char _signalPaths[kFiles + 1][512] = {};
};

int RunGameWindow(engine::Engine& engine, app::GameSession& session,
                  const app::AppOptions& options) {
  engine.LoadSceneNow(options.Level >= 0 ? options.Level : 0);
  session.AfterStep();
  std::unique_ptr<app::LevelWatcher> watcher;
  if (options.Watch) {
    watcher = std::make_unique<app::LevelWatcher>(engine, session);
    std::printf("watch: watching %s\n", session.Loader().Root().string().c_str());
  }
  std::unique_ptr<app::DemoRecorder> recorder;
  if (!options.Record.empty()) {
    recorder = std::make_unique<app::DemoRecorder>(engine, options.Record);
    recorder->Observe(session);  // a level opened with --level is recorded from its first frame
  }
  app::DevViewOptions devOptions;
  devOptions.ShowFps = options.ShowFps;
  devOptions.FreeCamera = options.FreeCamera;
  app::DevView devView(devOptions);
  // --demo plays the build's tracks through the finish screens from the level that opens on, as
  // the headless runner does; with --track, only that track, in its level.
  std::unique_ptr<app::LevelFlow> flow;
  if (options.Demo) {
    std::string planError;
    std::vector<const engine::DemoTrack*> plan;
    if (const engine::DemoTrack* named =
            options.Track.empty() ? nullptr : session.FindTrack(options.Track)) {
      plan.push_back(named);
    } else {
      plan = app::LevelFlow::WholeBuild(session, planError);
    }
    flow = std::make_unique<app::LevelFlow>(session, plan, app::kHeadlessTrackFrames, false);
  }
  if (flow) {
    flow->AfterStep();  // the scene is read before its first frame, so a track starts on it
  }
  app::FrameHooks hooks{[&] { session.BeforeStep(); },
                        [&] {
                          session.AfterStep();
                          devView.AfterStep(engine);
                          if (recorder) {
                            recorder->Observe(session);
                          }
                          if (watcher) {
                            watcher->PollEvery(std::chrono::milliseconds(200));
                            watcher->ShowError();
                          }
                          if (flow) {
                            flow->AfterStep();
                          }
                        }};
  bool opened = false;
  int code = app::RunWindow(engine, options, false, opened, hooks);
  if (recorder) {
    std::string error;
    if (!recorder->Finish(session, error)) {
      std::fprintf(stderr, "buoyline: %s\n", error.c_str());
      code = 1;
    }
  }
  if (!opened) {
    std::printf("The window could not open: running the headless runner. %s", app::WindowHint());
    code = app::RunHeadless(engine, session, options);
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  // Course lines are read by tools while the run goes on: one line at a time, even into a file.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  app::AppOptions options;
  app::ParseOutcome parsed = app::ParseCommandLine(argc, argv, options);
  if (!parsed.Run) {
    std::fputs(parsed.Output.c_str(), stdout);
    std::fputs(parsed.Error.c_str(), stderr);
    return parsed.ExitCode;
  }
  bool headless = options.Headless || options.Check;
  if (!headless && !HasDisplay()) {
    if (options.Watch || !options.Record.empty()) {
      std::fprintf(stderr, "buoyline: --watch and --record need the window. %s", app::WindowHint());
      return 2;
    }
    std::printf("No display found: running the headless runner. %s", app::WindowHint());
    headless = true;
  }
  engine::Log::SetEcho(!headless);
  {
    std::error_code ec;  // the scratch folders of runs that were killed (kill -9 runs no handler)
    engine::RemoveStaleRunFolders(std::filesystem::temp_directory_path(ec), ScratchFolder::kPrefix);
  }
  const char* levelsEnv = std::getenv("BUOYLINE_LEVELS_DIR");
  const std::filesystem::path levels = app::FindLevelsFolder(options.LevelsDir);
  if (!options.LevelsDir.empty() || (levelsEnv && *levelsEnv)) {
    const std::string problem = app::CheckLevelsFolder(
        levels, options.LevelsDir.empty() ? "BUOYLINE_LEVELS_DIR" : "--levels");
    if (!problem.empty()) {
      std::fprintf(stderr, "buoyline: %s\n", problem.c_str());
      return 2;
    }
  }
  engine::EngineOptions engineOptions;
  ScratchFolder scratch;
  if (headless) {
    engineOptions.PreferencesFile = scratch.Create();
  }
  int code = 0;
  {
    engine::Engine engine(engineOptions);
    app::GameSession session(engine, levels);
    session.OnCourse = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
    std::string error;
    if (!session.Open(error)) {
      std::fprintf(stderr, "buoyline: %s\n", error.c_str());
      return 1;
    }
    if (headless) {  // the window's log already says it
      for (const std::string& problem : session.SettingsProblems()) {
        std::fprintf(stderr, "buoyline: %s\n", problem.c_str());
      }
    }
    // A broken track stops what would play it; plain play and the checker go on without it.
    const bool playsTracks = options.Headless || options.Demo || !options.Track.empty();
    if (!options.Check && playsTracks && !session.TrackProblems().empty()) {
      for (const std::string& problem : session.TrackProblems()) {
        std::fprintf(stderr, "buoyline: %s\n", problem.c_str());
      }
      return 1;
    }
    if (std::string usage = app::CheckAgainstBuild(options, session.Build(), session.Tracks());
        !usage.empty()) {
      std::fprintf(stderr, "buoyline: %s\n", usage.c_str());
      return 2;
    }
    if (options.DemoHud) {
      session.AddToEveryLevel("prefabs/demo_hud.json");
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
      code = RunGameWindow(engine, session, options);
    } else {
      code = app::RunHeadless(engine, session, options);
    }
  }
  return code;
}
