#pragma once
// A loaded scene: its root objects in order, and the per-scene systems (physics world, rope
// solver, tweens, UI) that engine modules attach on first use. Destroying a scene destroys its
// objects first (their OnDisable / OnDestroy run) and its systems after.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/scene_object.h"

namespace engine {

class Engine;

// A per-scene service driven by the frame loop. Lower Order runs first within each phase.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual int Order() const { return 0; }
  virtual void FixedStep(float /*fixedDeltaTime*/) {}  // frame step 4, after FixedUpdate
  virtual void PointerEvents() {}                      // frame step 5
  virtual void Update(float /*deltaTime*/) {}          // frame step 6, after Update
  virtual void LateUpdate(float /*deltaTime*/) {}      // frame step 7, after LateUpdate
  virtual void EndFrame() {}                           // frame step 8, after destruction
};

class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return _name; }
  int BuildIndex() const { return _buildIndex; }
  Engine& GetEngine() const { return *_engine; }

  // Creates an active root object (last in scene order) at the origin.
  SceneObject& CreateObject(std::string name);
  const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return _roots; }
  // An object by path from the roots: "System/Services"; nullptr when absent.
  SceneObject* FindObject(std::string_view path) const;
  // The first object with that name anywhere, active or not, in hierarchy order.
  SceneObject* FindByName(std::string_view name) const;

  // Active objects only, in hierarchy order; matching derived types.
  template <class T>
  T* FindObjectOfType() const;
  template <class T>
  std::vector<T*> FindObjectsOfType() const;
  // Every component of the scene's active objects in hierarchy order.
  void CollectActiveComponents(std::vector<Component*>& out) const;

  // The system of type T, created on first use.
  template <class T>
  T& GetSystem();
  template <class T>
  T* FindSystem() const;
  const std::vector<std::unique_ptr<SceneSystem>>& Systems() const { return _systems; }

  // Destroys at once, without waiting for the frame's end (loaders undoing a failed load, tools).
  void DestroyImmediate(SceneObject& object) { DestroyNow(object); }

  // While a batch is open, Awake/OnEnable of new components are held back; closing the batch
  // delivers them in hierarchy order (how a scene file is loaded: every object exists first).
  void BeginAwakeBatch() { ++_awakeBatch; }
  void EndAwakeBatch();
  bool InAwakeBatch() const { return _awakeBatch > 0; }

 private:
  friend class SceneObject;
  friend class Engine;

  std::unique_ptr<SceneObject> DetachRoot(SceneObject& object);
  void AttachRoot(std::unique_ptr<SceneObject> object);
  void DestroyAll();
  void RequestDestroy(SceneObject& object);
  void RequestDestroy(Component& component);
  // Delivers OnDisable / OnDestroy and deletes what was requested; true when anything went.
  bool FlushDestroyed();
  void DestroyNow(SceneObject& object);
  void DestroyNow(Component& component);

  Engine* _engine;
  std::string _name;
  int _buildIndex;
  int _awakeBatch = 0;
  std::vector<std::unique_ptr<SceneObject>> _roots;
  std::vector<std::unique_ptr<SceneSystem>> _systems;
  std::vector<Ref<SceneObject>> _pendingObjects;
  std::vector<Ref<Component>> _pendingComponents;
};

template <class T>
T* Scene::FindObjectOfType() const {
  std::vector<Component*> all;
  CollectActiveComponents(all);
  for (Component* c : all) {
    if (auto* t = dynamic_cast<T*>(c)) {
      return t;
    }
  }
  return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType() const {
  std::vector<Component*> all;
  CollectActiveComponents(all);
  std::vector<T*> out;
  for (Component* c : all) {
    if (auto* t = dynamic_cast<T*>(c)) {
      out.push_back(t);
    }
  }
  return out;
}

template <class T>
T& Scene::GetSystem() {
  static_assert(std::is_base_of_v<SceneSystem, T>);
  if (T* existing = FindSystem<T>()) {
    return *existing;
  }
  auto owned = std::make_unique<T>(*this);
  T& ref = *owned;
  auto at = std::upper_bound(
      _systems.begin(), _systems.end(), ref.Order(),
      [](int order, const std::unique_ptr<SceneSystem>& s) { return order < s->Order(); });
  _systems.insert(at, std::move(owned));
  return ref;
}

template <class T>
T* Scene::FindSystem() const {
  for (const auto& s : _systems) {
    if (auto* t = dynamic_cast<T*>(s.get())) {
      return t;
    }
  }
  return nullptr;
}

}  // namespace engine
