#pragma once
// The build as the runner and the window play it: the levels folder, its build list and scene
// files, the demo tracks, and the course of each level (start, catches, rescues, kills, tears,
// the finish with its coins, the finish screen shown, each button pressed) read from the running
// scene.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/demo/demo_player.h"
#include "platform/scene_io/scene_loader.h"

namespace app {

// How a level ended, as the finish signal tells it.
enum class Outcome { None, Win, LoseShark, LoseTear };
const char* OutcomeName(Outcome o);  // "win", "lose-shark", "lose-tear", "none"
Outcome OutcomeFromName(const std::string& name);

// The finish screen on show in the active scene.
enum class Screen { None, Win, Lose };
const char* ScreenName(Screen s);  // "win", "lose", "none"

// The levels folder: $BUOYLINE_LEVELS_DIR, else the source tree's levels, else ./levels.
std::filesystem::path FindLevelsFolder(const std::string& overridePath);

class GameSession {
 public:
  GameSession(engine::Engine& engine, std::filesystem::path levelsRoot);

  engine::Engine& GetEngine() { return _engine; }
  // Registers the types, reads the build list and the demo tracks; false with `error` set.
  bool Open(std::string& error);
  // A prefab (path relative to the levels folder) added to every level scene as it loads; set
  // before the first load. Empty: none.
  void AddToEveryLevel(std::string prefabPath) { _everyLevelPrefab = std::move(prefabPath); }
  const std::vector<engine::BuildEntry>& Build() const { return _build; }
  engine::SceneLoader& Loader() { return _loader; }
  const std::vector<engine::DemoTrack>& Tracks() const { return _tracks; }
  // The file each of Tracks() was read from, in the same order.
  const std::vector<std::string>& TrackFiles() const { return _trackFiles; }
  // Track files that could not be used (broken, another build's scene, an unknown "expect").
  const std::vector<std::string>& TrackProblems() const { return _trackProblems; }
  // The conditions a track's "waitFor" may name: "finish", "catch[:N]", "rescue[:N]".
  // The object path of a "shown:PATH" / "hidden:PATH" condition, else empty.
  static std::string ConditionPath(const std::string& name);
  static bool KnownCondition(const std::string& name);
  // The track that should win the level at `buildIndex`, if the folder has one.
  const engine::DemoTrack* WinningTrack(int buildIndex) const;
  const engine::DemoTrack* FindTrack(const std::string& name) const;
  // What is wrong with the game settings file (configs/game_settings.json), read at Open.
  const std::vector<std::string>& SettingsProblems() const { return _settingsProblems; }
  // Why the last scene the engine built failed to load (it then runs empty); empty when it loaded.
  const std::string& LoadError() const { return _loadError; }

  // Around each Engine::Step: queue demo input before, read the scene after.
  void BeforeStep();
  void AfterStep();

  // Plays a track in the active scene from the next frame on.
  void Play(const engine::DemoTrack& track);
  void StopPlaying() { _player.reset(); }
  bool Playing() const { return _player && !_player->Done(); }
  const engine::DemoPlayer* Player() const { return _player.get(); }

  // The active scene's course so far.
  Outcome Finish() const { return _outcome; }
  int FinishCoins() const { return _coins; }
  int Catches() const { return _catches; }
  int Rescues() const { return _rescues; }
  Screen ShownScreen() const { return _screen; }
  // The path of the active button on the shown finish screen; empty when there is none.
  std::string ScreenControlPath() const;
  float SceneTime() const;

  // Every course line (also printed when echo is on).
  std::function<void(const std::string&)> OnCourse;
  // A line for whoever follows the course, without the scene time stamp.
  void Report(const std::string& text) {
    if (OnCourse) {
      OnCourse(text);
    }
  }

 private:
  void OnSceneStarted();
  void Course(const std::string& text);
  // A track's "waitFor": "finish", "catch" / "catch:N", "rescue" / "rescue:N", and
  // "shown:PATH" / "hidden:PATH" (a scene object active in the hierarchy or not).
  bool Condition(const std::string& name) const;
  void CountRescues();
  void WatchScreens();
  void WatchButtons(engine::SceneObject& object);

  engine::Engine& _engine;
  std::filesystem::path _root;
  engine::SceneLoader _loader;
  std::vector<engine::BuildEntry> _build;
  std::vector<engine::DemoTrack> _tracks;
  std::vector<std::string> _trackFiles;
  std::vector<std::string> _trackProblems;
  std::vector<std::string> _settingsProblems;
  std::string _loadError;
  std::unique_ptr<engine::DemoPlayer> _player;
  const engine::Scene* _observedScene = nullptr;
  int _observedLoads = -1;
  double _sceneStart = 0;
  Outcome _outcome = Outcome::None;
  int _coins = 0;
  int _catches = 0;
  int _rescues = 0;
  Screen _screen = Screen::None;
  std::string _everyLevelPrefab;
  bool _started = false;
};

}  // namespace app
