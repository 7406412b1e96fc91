#pragma once
// A loaded scene: its root objects in order, and the per-scene systems (physics world, rope
// solver, tweens, UI) that engine modules attach on first use. Destroying a scene destroys its
// objects first (their OnDisable / OnDestroy run) and its systems after.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/scene_object.h"

namespace engine {

class Engine;

namespace scene_detail {
// A small dense number per component type, handed out on first use: indexes live in a vector.
inline std::size_t NextTypeSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}
template <class T>
std::size_t TypeSlot() {
  static const std::size_t slot = NextTypeSlot();
  return slot;
}
struct TypeIndexBase {
  virtual ~TypeIndexBase() = default;
  std::uint64_t generation = ~std::uint64_t{0};  // of the scene when built
};
template <class T>
struct TypeIndex final : TypeIndexBase {
  std::vector<T*> items;
};
}  // namespace scene_detail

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
  // True once the engine's start pass has run with this scene active, so its components' start
  // hooks (the ones that hide panels, among them) have run. Front ends draw nothing of a scene
  // before that: a scene loaded at the end of a frame is shown from the next frame on.
  bool HasStarted() const { return _started; }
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

  // The same lists, kept as indexes: built on first use, rebuilt only after a create, destroy,
  // re-parent, reorder or activation change marked the scene dirty. A returned list stays valid
  // until the next such change; copy it before calling what may change the scene.
  const std::vector<Component*>& ActiveComponents() const;
  template <class T>
  const std::vector<T*>& ComponentsOfType() const;
  // The same for a type known only at run time (injection's Find fields): `key` names the
  // type, `matches` tests a component for it; kept like the typed indexes.
  const std::vector<Component*>& ComponentsMatching(
      std::type_index key, const std::function<bool(Object&)>& matches) const;
  // Called by every change of the tree or of activation; the indexes rebuild lazily.
  void MarkHierarchyDirty() { ++_generation; }
  // Changes with every such mark: a cache of lookups is valid while it stays the same.
  std::uint64_t Generation() const { return _generation; }

  // The system of type T, created on first use (so never missing).
  template <class T>
  T& GetOrAddSystem();
  // The system of type T if one was added; nullptr otherwise (never creates).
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
  bool _started = false;
  std::vector<std::unique_ptr<SceneObject>> _roots;
  std::vector<std::unique_ptr<SceneSystem>> _systems;
  std::vector<Ref<SceneObject>> _pendingObjects;
  std::vector<Ref<Component>> _pendingComponents;
  std::uint64_t _generation = 0;
  mutable std::uint64_t _activeGeneration = ~std::uint64_t{0};
  mutable std::vector<Component*> _active;
  mutable std::vector<std::unique_ptr<scene_detail::TypeIndexBase>> _typeIndexes;
  struct KeyedIndex {
    std::type_index key;
    std::uint64_t generation;
    std::vector<Component*> items;
  };
  mutable std::vector<KeyedIndex> _keyedIndexes;
  // FindSystem's answers by type slot, valid while _systemsVersion is unchanged.
  struct SystemCacheEntry {
    std::uint64_t version = ~std::uint64_t{0};
    SceneSystem* system = nullptr;
  };
  mutable std::vector<SystemCacheEntry> _systemCache;
  std::uint64_t _systemsVersion = 0;
};

template <class T>
const std::vector<T*>& Scene::ComponentsOfType() const {
  const std::size_t slot = scene_detail::TypeSlot<T>();
  if (slot >= _typeIndexes.size()) {
    _typeIndexes.resize(slot + 1);
  }
  auto& base = _typeIndexes[slot];
  if (!base) {
    base = std::make_unique<scene_detail::TypeIndex<T>>();
  }
  auto& index = static_cast<scene_detail::TypeIndex<T>&>(*base);
  if (index.generation != _generation) {
    index.items.clear();
    for (Component* c : ActiveComponents()) {
      if (auto* t = dynamic_cast<T*>(c)) {
        index.items.push_back(t);
      }
    }
    index.generation = _generation;
  }
  return index.items;
}

template <class T>
T* Scene::FindObjectOfType() const {
  const std::vector<T*>& all = ComponentsOfType<T>();
  return all.empty() ? nullptr : all.front();
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType() const {
  return ComponentsOfType<T>();
}

template <class T>
T& Scene::GetOrAddSystem() {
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
  ++_systemsVersion;
  return ref;
}

template <class T>
T* Scene::FindSystem() const {
  const std::size_t slot = scene_detail::TypeSlot<T>();
  if (slot >= _systemCache.size()) {
    _systemCache.resize(slot + 1);
  }
  SystemCacheEntry& entry = _systemCache[slot];
  if (entry.version != _systemsVersion) {
    entry.system = nullptr;
    for (const auto& s : _systems) {
      if (dynamic_cast<T*>(s.get())) {
        entry.system = s.get();
        break;
      }
    }
    entry.version = _systemsVersion;
  }
  return static_cast<T*>(entry.system);
}

}  // namespace engine
