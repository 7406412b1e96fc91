#include "app/host/game_host.h"

#include <chrono>
#include <cstdio>

#include "app/session/demo_recorder.h"
#include "app/session/level_watcher.h"

namespace app {

GameHost::GameHost(const engine::EngineOptions& engineOptions)
    : _engine(std::make_unique<engine::Engine>(engineOptions)) {}

GameHost::~GameHost() = default;

bool GameHost::Init(const HostOptions& options, std::string& error) {
  _options = options;
  _session = std::make_unique<GameSession>(*_engine, options.Levels);
  _session->OnCourse = [this](const std::string& line) {
    if (OnCourse) {
      OnCourse(line);
    }
  };
  if (!_session->Open(error)) {
    return false;
  }
  if (options.DemoHud) {
    _session->AddToEveryLevel("prefabs/demo_hud.json");
  }
  _fixed = options.FixedStep || options.Demo || !options.Record.empty();
  return true;
}

bool GameHost::Start() {
  if (_options.Demo) {
    // The build's tracks through the finish screens from the level that opens on (the stored
    // one, or --level's), following the game where it goes; with a track, only that one.
    std::vector<const engine::DemoTrack*> plan;
    std::string planError;
    if (const engine::DemoTrack* named =
            _options.Track.empty() ? nullptr : _session->FindTrack(_options.Track)) {
      plan.push_back(named);
    } else {
      plan = LevelFlow::WholeBuild(*_session, planError);
    }
    _flow = std::make_unique<LevelFlow>(*_session, plan, _options.TrackFrames, false);
  }
  if (!_options.Record.empty()) {
    _recorder = std::make_unique<DemoRecorder>(*_engine, _options.Record);
  }
  if (_options.Watch) {
    _watcher = std::make_unique<LevelWatcher>(*_engine, *_session);
    std::printf("watch: watching %s\n", _session->Loader().Root().string().c_str());
  }
  const int level = _options.Level;
  return OpenScene(level >= 0 && level < _engine->SceneCountInBuildSettings() ? level : 0);
}

void GameHost::StartFlow(std::vector<const engine::DemoTrack*> plan, int frameLimit, bool strict) {
  _flow = std::make_unique<LevelFlow>(*_session, std::move(plan), frameLimit, strict);
}

bool GameHost::OpenScene(int buildIndex) {
  const bool ok = _session->OpenScene(buildIndex);
  // The scene is read before its first frame: a level opened by number is recorded from its
  // first frame, and a track starts on it.
  _session->AfterStep();
  if (_recorder) {
    _recorder->Observe(*_session);
  }
  if (_flow) {
    _flow->AfterStep();
  }
  return ok;
}

void GameHost::ReadScene() {
  _session->AfterStep();
  if (AfterStep) {
    AfterStep();
  }
  if (_recorder) {
    _recorder->Observe(*_session);
  }
  if (_watcher) {
    _watcher->PollEvery(std::chrono::milliseconds(200));
    _watcher->ShowError();
  }
  if (_flow) {
    _flow->AfterStep();
  }
}

void GameHost::Frame(float dt) {
  const int loads = _engine->ScenesLoaded();
  _session->BeforeStep();
  _engine->Step(_fixed ? kFixedStep : dt);
  ++_frames;
  ReadScene();
  _sceneChanged = _engine->ScenesLoaded() != loads;
}

bool GameHost::Shutdown(std::string& error) {
  bool ok = true;
  if (_recorder) {
    ok = _recorder->Finish(*_session, error);
    _recorder.reset();
  }
  _flow.reset();
  _watcher.reset();
  return ok;
}

}  // namespace app
