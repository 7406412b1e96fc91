#pragma once
// The engine: the active scene, the build list, time, input, preferences, the screen, the
// application settings, routines, and the frame loop. `Step(dt)` runs one frame:
//   1 time  2 input  3 Start  4 fixed steps (FixedUpdate, scene systems)  5 UI pointer events
//   6 Update, scene systems, routines  7 LateUpdate, then OnGUI  8 deferred destroys, the
//   preferences written when changed, then a scene load.
// One engine is current at a time (the most recently constructed one still alive).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/input.h"
#include "platform/core/preferences.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace engine {

struct BuildEntry {
  std::string Name;
  std::string
      Path;  // scene file, relative to the levels folder; may be empty for code-built scenes
};

// Fills a freshly created scene for a build entry. Returns false (having logged why) on failure.
using SceneBuilder = std::function<bool(Scene& scene, const BuildEntry& entry)>;

struct EngineOptions {
  std::filesystem::path PreferencesFile;  // empty: the user's data folder
  int ScreenWidth = 1080;
  int ScreenHeight = 1920;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  void Step(float dt);

  Time& GetTime() { return _time; }
  Input& GetInput() { return _input; }
  Preferences& GetPreferences() { return *_preferences; }
  Screen& GetScreen() { return _screen; }
  Application& GetApplication() { return _application; }
  RoutineScheduler& Routines() { return _routines; }

  // --- scenes ---
  Scene& ActiveScene() { return *_scene; }
  bool HasActiveScene() const { return _scene != nullptr; }
  void SetBuildList(std::vector<BuildEntry> entries) { _buildList = std::move(entries); }
  const std::vector<BuildEntry>& BuildList() const { return _buildList; }
  int SceneCountInBuildSettings() const { return static_cast<int>(_buildList.size()); }
  void SetSceneBuilder(SceneBuilder builder) { _builder = std::move(builder); }
  // Requests a load at the end of this frame; the last request of a frame wins. An index outside
  // the build list is refused with an error.
  void LoadScene(int buildIndex);
  // Replaces the active scene now (for front-ends and tests, never from inside a frame).
  bool LoadSceneNow(int buildIndex);
  // Replaces the active scene with an empty one (tests and tools; not from inside a frame).
  Scene& NewScene(const std::string& name, int buildIndex = -1);
  std::optional<int> PendingSceneLoad() const { return _pendingLoad; }

  // Deferred destruction: the target goes at the end of the frame.
  static void Destroy(SceneObject* object);
  static void Destroy(Component* component);

  // Counters for tests and the runner.
  int ScenesLoaded() const { return _scenesLoaded; }
  bool InFrame() const { return _inFrame; }

 private:
  void RunStartPass();
  void RunFixedSteps();
  void RunUpdate();
  void RunLateUpdate();
  void RunGui();
  void EndFrame();
  void FlushDestroyed();
  void ReplaceScene(std::unique_ptr<Scene> next, const BuildEntry* entry);
  const std::vector<SceneSystem*>& SystemsOf(Scene& scene);
  void SnapshotComponents();

  Time _time;
  Input _input;
  std::unique_ptr<Preferences> _preferences;
  Screen _screen;
  Application _application;
  RoutineScheduler _routines;
  std::vector<BuildEntry> _buildList;
  SceneBuilder _builder;
  std::unique_ptr<Scene> _scene;
  std::optional<int> _pendingLoad;
  std::vector<Component*> _scratch;
  std::vector<SceneSystem*> _systemScratch;
  int _scenesLoaded = 0;
  bool _inFrame = false;
  Engine* _previous = nullptr;
};

}  // namespace engine
