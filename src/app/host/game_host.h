#pragma once
// The game as every front end runs it, in the shape of an app's callbacks: Init once (the
// engine and the levels), Start (the first scene), then for each frame the shell's events go to
// Input() and one Frame(dt) runs, and Shutdown at the end. The host owns the engine, the session,
// the level flow of a demo, the recorder and the level watcher, and sends the course to
// OnCourse. The fixed 1/60 s step and the demo rule live here, so the window, the browser page
// and the headless runner play a level the same way. A shell draws after Frame() returns.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/session/game_session.h"
#include "app/session/level_flow.h"
#include "platform/core/engine.h"

namespace app {

class DemoRecorder;
class LevelWatcher;

// The step of a demo, a recording, a screenshot and the headless runner, so that they come out
// the same each time.
constexpr float kFixedStep = 1.0f / 60.0f;
// The most frames one demo track may take to finish.
constexpr int kTrackFrames = 90 * 60;

struct HostOptions {
  std::filesystem::path Levels;  // the levels folder
  int Level = -1;                // the scene to open first; -1: the loader (the stored level)
  // Play the build's demo tracks through the finish screens from the level that opens, as a
  // player goes (or only `Track`, in its level), stepping the fixed step.
  bool Demo = false;
  std::string Track;
  int TrackFrames = kTrackFrames;  // frames a demo track may take to finish
  bool DemoHud = false;            // the demo HUD on every level
  std::string Record;              // record the first level into this file
  bool Watch = false;              // reload the level when its files change
  bool FixedStep = false;          // step 1/60 s whatever time passed
};

class GameHost {
 public:
  explicit GameHost(const engine::EngineOptions& engineOptions = {});
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  // Opens the levels; false with `error` set.
  bool Init(const HostOptions& options, std::string& error);
  // Opens the first scene (the options' level when it is one of the build, else the loader)
  // with what the options ask for: the demo flow, the recorder, the watcher. Between Init and
  // Start a shell may check its options against the build. False when the scene did not load.
  bool Start();
  // One frame of `dt` seconds of real time (the fixed step when the host steps fixed).
  void Frame(float dt);
  // Writes a recording that is still open; false with `error` set.
  bool Shutdown(std::string& error);

  // For the runner's own plans: `plan` plays from the scene that opens next.
  void StartFlow(std::vector<const engine::DemoTrack*> plan, int frameLimit, bool strict = true);
  void StopFlow() { _flow.reset(); }
  // Opens the scene at `buildIndex` outside a frame (a level as the stored one), and reads it
  // before its first frame so that a track starts on it.
  bool OpenScene(int buildIndex);

  engine::Engine& Engine() { return *_engine; }
  // The session exists from Init on.
  GameSession& Session() { return *_session; }
  engine::Input& Input() { return _engine->GetInput(); }
  const LevelFlow* Flow() const { return _flow.get(); }
  LevelWatcher* Watcher() { return _watcher.get(); }
  // Whether frames step the fixed 1/60 s (a demo, a recording, or asked for).
  bool StepsFixed() const { return _fixed; }
  // The last frame opened another scene (a shell drops the presses that came in meanwhile).
  bool SceneChanged() const { return _sceneChanged; }
  long FramesStepped() const { return _frames; }

  // Every course line.
  std::function<void(const std::string&)> OnCourse;
  // After each step, once the session has read the scene and before the flow goes on (a
  // shell's own reading of the frame: the dev view, the motion probe).
  std::function<void()> AfterStep;

 private:
  void ReadScene();

  HostOptions _options;
  std::unique_ptr<engine::Engine> _engine;
  std::unique_ptr<GameSession> _session;
  std::unique_ptr<LevelFlow> _flow;
  std::unique_ptr<DemoRecorder> _recorder;
  std::unique_ptr<LevelWatcher> _watcher;
  bool _fixed = false;
  bool _sceneChanged = false;
  long _frames = 0;
};

}  // namespace app
