#include "platform/core/engine.h"

#include <algorithm>

#include "platform/core/callback_guard.h"
#include "platform/core/check.h"
#include "platform/core/log.h"

namespace engine {
namespace {
Engine* current = nullptr;

}  // namespace

const std::vector<SceneSystem*>& Engine::SystemsOf(Scene& scene) {
  // A snapshot: a system may create another while it runs. Reused, so no allocation.
  _systemScratch.clear();
  for (const auto& s : scene.Systems()) {
    _systemScratch.push_back(s.get());
  }
  return _systemScratch;
}

void Engine::SnapshotComponents() {
  // A copy of the scene's index: callbacks may create, destroy or move objects meanwhile.
  const std::vector<Component*>& active = _scene->ActiveComponents();
  _scratch.assign(active.begin(), active.end());
}

Engine::Engine(EngineOptions options)
    : _preferences(std::make_unique<Preferences>(options.PreferencesFile)), _previous(current) {
  _screen.Width = options.ScreenWidth;
  _screen.Height = options.ScreenHeight;
  current = this;
  _scene = std::make_unique<Scene>(*this, "Untitled", -1);
}

Engine::~Engine() {
  current = this;  // components' OnDestroy may ask for the engine
  if (_scene) {
    _scene->DestroyAll();  // while it is still the active scene
  }
  _scene.reset();
  current = _previous;
}

Engine& Engine::Current() {
  BUOY_CHECK(current != nullptr, "no engine exists");
  return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

void Engine::Step(float dt) {
  _inFrame = true;
  // 1. time
  float unscaled = std::clamp(dt, 0.0f, _time._maximumDeltaTime);
  _time._unscaledDeltaTime = unscaled;
  _time._deltaTime = unscaled * _time._timeScale;
  _time._time += _time._deltaTime;
  _time._unscaledTime += unscaled;
  ++_time._frameCount;
  // 2. input
  _input.BeginFrame();
  // 3. Start
  RunStartPass();
  // 4. fixed steps
  RunFixedSteps();
  // 5. UI pointer events
  for (SceneSystem* s : SystemsOf(*_scene)) {
    s->PointerEvents();
  }
  // 6. Update, systems, routines
  RunUpdate();
  // 7. LateUpdate
  RunLateUpdate();
  RunGui();
  // 8. end of frame
  EndFrame();
  _inFrame = false;
}

void Engine::RunStartPass() {
  SnapshotComponents();
  for (Component* c : _scratch) {
    if (!c->_started && c->_awoken && c->IsActiveAndEnabled() && !c->_destroyRequested) {
      c->_started = true;
      GuardedCall(*c, "Start", [c] { c->Start(); });
    }
  }
  _scene->_started = true;
}

void Engine::RunFixedSteps() {
  const double step = _time._fixedDeltaTime;
  _time._fixedAccumulator += _time._deltaTime;
  while (_time._fixedAccumulator >= step - 1e-9) {
    _time._fixedAccumulator -= step;
    _time._inFixedStep = true;
    SnapshotComponents();
    for (Component* c : _scratch) {
      if (c->_started && c->IsActiveAndEnabled() && !c->_destroyRequested) {
        GuardedCall(*c, "FixedUpdate", [c] { c->FixedUpdate(); });
      }
    }
    for (SceneSystem* s : SystemsOf(*_scene)) {
      s->FixedStep(_time._fixedDeltaTime);
    }
    _time._fixedTime += step;
    _time._inFixedStep = false;
  }
}

void Engine::RunUpdate() {
  SnapshotComponents();
  for (Component* c : _scratch) {
    if (!c->_awoken || !c->IsActiveAndEnabled() || c->_destroyRequested) {
      continue;
    }
    if (!c->_started) {  // created during this frame's fixed steps: Start comes first
      c->_started = true;
      GuardedCall(*c, "Start", [c] { c->Start(); });
      if (!c->IsActiveAndEnabled()) {
        continue;
      }
    }
    GuardedCall(*c, "Update", [c] { c->Update(); });
  }
  for (SceneSystem* s : SystemsOf(*_scene)) {
    s->Update(_time._deltaTime);
  }
  _routines.ResumeReady(_time._frameCount, _time._time);
}

void Engine::RunLateUpdate() {
  SnapshotComponents();
  for (Component* c : _scratch) {
    if (c->_started && c->IsActiveAndEnabled() && !c->_destroyRequested) {
      GuardedCall(*c, "LateUpdate", [c] { c->LateUpdate(); });
    }
  }
  for (SceneSystem* s : SystemsOf(*_scene)) {
    s->LateUpdate(_time._deltaTime);
  }
}

void Engine::RunGui() {
  SnapshotComponents();
  for (Component* c : _scratch) {
    if (c->_started && c->IsActiveAndEnabled() && !c->_destroyRequested) {
      GuardedCall(*c, "OnGUI", [c] { c->OnGUI(); });
    }
  }
}

void Engine::EndFrame() {
  FlushDestroyed();
  for (SceneSystem* s : SystemsOf(*_scene)) {
    s->EndFrame();
  }
  if (_pendingLoad) {
    int index = *_pendingLoad;
    _pendingLoad.reset();
    _inFrame = false;
    LoadSceneNow(index);
  }
}

void Engine::FlushDestroyed() {
  // OnDestroy may destroy more; a bounded number of rounds guards against a destroy loop.
  for (int round = 0; round < 16 && _scene->FlushDestroyed(); ++round) {
  }
}

void Engine::Destroy(SceneObject* object) {
  if (object) {
    object->GetScene().RequestDestroy(*object);
  }
}

void Engine::Destroy(Component* component) {
  if (component) {
    component->GetScene().RequestDestroy(*component);
  }
}

void Engine::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= SceneCountInBuildSettings()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) +
               " is not in the build list (" + std::to_string(SceneCountInBuildSettings()) +
               " scenes)");
    return;
  }
  _pendingLoad = buildIndex;
}

bool Engine::LoadSceneNow(int buildIndex) {
  if (_inFrame) {
    LoadScene(buildIndex);
    return true;
  }
  if (buildIndex < 0 || buildIndex >= SceneCountInBuildSettings()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) +
               " is not in the build list (" + std::to_string(SceneCountInBuildSettings()) +
               " scenes)");
    return false;
  }
  const BuildEntry& entry = _buildList[static_cast<std::size_t>(buildIndex)];
  ReplaceScene(std::make_unique<Scene>(*this, entry.Name, buildIndex), &entry);
  return true;
}

Scene& Engine::NewScene(const std::string& name, int buildIndex) {
  ReplaceScene(std::make_unique<Scene>(*this, name, buildIndex), nullptr);
  return *_scene;
}

void Engine::ReplaceScene(std::unique_ptr<Scene> next, const BuildEntry* entry) {
  if (_scene) {
    _scene->DestroyAll();  // the old scene's OnDestroy calls run here, while it is still active
  }
  _scene = std::move(next);
  ++_scenesLoaded;
  // A scene's fixed steps start in phase with its first frame, so the scene plays the same way
  // whatever ran before it (a replay, the next level, a scene loaded by a tool).
  _time._fixedAccumulator = 0;
  if (!entry) {
    return;
  }
  if (!_builder) {
    Log::Warning("No scene builder is set; scene " + entry->Name + " stays empty");
    return;
  }
  _scene->BeginAwakeBatch();
  bool ok = _builder(*_scene, *entry);
  if (!ok) {
    // Nothing half-loaded: drop whatever the builder made before it failed.
    _scene = std::make_unique<Scene>(*this, entry->Name, _scene->BuildIndex());
    Log::Error("Scene " + entry->Name + " failed to load; it stays empty");
    return;
  }
  _scene->EndAwakeBatch();
}

}  // namespace engine
