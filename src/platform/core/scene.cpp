/*
 * Owns the root objects of a scene and controls how objects are found, woken and destroyed.
 * Lookups walk the tree, while the lists of active components are cached and rebuilt when the
 * generation number has moved. Destruction has two stages: RequestDestroy marks and queues a
 * target, and FlushDestroyed later disables it, stops its routines, calls OnDestroy and frees it.
 * The destructor takes the same path for whatever is left, then drops the systems.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/callback_guard.h"
#include "platform/core/engine.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : _engine(&engine), _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() { DestroyAll(); }

SceneObject& Scene::CreateObject(std::string name) {
  auto owned = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& ref = *owned;
  _roots.push_back(std::move(owned));
  MarkHierarchyDirty();
  return ref;
}

SceneObject* Scene::FindObject(std::string_view path) const {
  std::size_t slash = path.find('/');
  // For "a/b/c" the head is "a" and the root searches for "b/c". Roots may share a name, so a
  // failed search goes on to the next match.
  std::string_view head = path.substr(0, slash);
  for (const auto& root : _roots) {
    if (root->Name() == head) {
      if (slash == std::string_view::npos) {
        return root.get();
      }
      if (SceneObject* found = root->Find(path.substr(slash + 1))) {
        return found;
      }
    }
  }
  return nullptr;
}

namespace {
// Depth first, parent before children: a deep match under the first child wins over a shallow one
// under the second.
SceneObject* FindByNameIn(const SceneObject& o, std::string_view name) {
  if (o.Name() == name) {
    return const_cast<SceneObject*>(&o);
  }
  for (const auto& child : o.Children()) {
    if (SceneObject* found = FindByNameIn(*child, name)) {
      return found;
    }
  }
  return nullptr;
}
}  // namespace

SceneObject* Scene::FindByName(std::string_view name) const {
  for (const auto& root : _roots) {
    if (SceneObject* found = FindByNameIn(*root, name)) {
      return found;
    }
  }
  return nullptr;
}

void Scene::CollectActiveComponents(std::vector<Component*>& out) const {
  for (const auto& root : _roots) {
    root->CollectComponents(out, true);
  }
}

// Returns the cached vector itself, so a later call after a change refills it under anyone still
// iterating.
const std::vector<Component*>& Scene::ActiveComponents() const {
  if (_activeGeneration != _generation) {
    _active.clear();
    CollectActiveComponents(_active);
    _activeGeneration = _generation;
  }
  return _active;
}

// Results are cached by key alone, so a key must always come with the same test; a different one
// would get the old list until the next change.
const std::vector<Component*>& Scene::ComponentsMatching(
    std::type_index key, const std::function<bool(Object&)>& matches) const {
  auto it = std::find_if(_keyedIndexes.begin(), _keyedIndexes.end(),
                         [&](const KeyedIndex& k) { return k.key == key; });
  if (it == _keyedIndexes.end()) {
    // The largest 64-bit number marks the new entry as not yet built, so the check below fills it.
    _keyedIndexes.push_back({key, ~std::uint64_t{0}, {}});
    it = _keyedIndexes.end() - 1;
  }
  if (it->generation != _generation) {
    it->items.clear();
    for (Component* c : ActiveComponents()) {
      if (matches(*c)) {
        it->items.push_back(c);
      }
    }
    it->generation = _generation;
  }
  return it->items;
}

void Scene::EndAwakeBatch() {
  // Batches nest: only the call that brings the count from 1 to 0 goes on, and a call without an
  // open batch does nothing.
  if (_awakeBatch == 0 || --_awakeBatch > 0) {
    return;
  }
  // A local list, since Awake and enable callbacks may change the hierarchy and cause the cached
  // one to be refilled during the loops.
  std::vector<Component*> all;
  CollectActiveComponents(all);
  for (Component* c : all) {
    c->CallAwake();
  }
  for (Component* c : all) {
    // Checked again because an Awake in the loop above may have deactivated the object. Awake runs
    // for the whole batch before the first enable.
    if (c->GetSceneObject().ActiveInHierarchy()) {
      c->CallEnable();
    }
  }
}

// Hands ownership to the caller, or returns null when the object is not a root of this scene.
std::unique_ptr<SceneObject> Scene::DetachRoot(SceneObject& object) {
  auto it =
      std::find_if(_roots.begin(), _roots.end(), [&](const auto& p) { return p.get() == &object; });
  if (it == _roots.end()) {
    return nullptr;
  }
  auto owned = std::move(*it);
  _roots.erase(it);
  MarkHierarchyDirty();
  return owned;
}

void Scene::AttachRoot(std::unique_ptr<SceneObject> object) {
  _roots.push_back(std::move(object));
  MarkHierarchyDirty();
}

void Scene::RequestDestroy(SceneObject& object) {
  if (object._destroyRequested) {
    return;
  }
  object._destroyRequested = true;
  MarkHierarchyDirty();  // active walks skip it from now on
  // Queued as a weak reference: if the object dies before the flush, for example along with its
  // parent, the entry reads as empty and is skipped.
  _pendingObjects.emplace_back(&object);
}

void Scene::RequestDestroy(Component& component) {
  if (component._destroyRequested) {
    return;
  }
  component._destroyRequested = true;
  MarkHierarchyDirty();  // lookups skip it from now on
  _pendingComponents.emplace_back(&component);
}

void Scene::DestroyNow(Component& c) {
  c._destroyRequested = true;
  c.CallDisable();
  _engine->Routines().StopAll(c);
  if (c._awoken && !c._destroyed) {
    // Set before the callback, so that a nested destroy does not call OnDestroy a second time. A
    // component that has not awoken gets no OnDestroy.
    c._destroyed = true;
    GuardedCall(c, "OnDestroy", [&c] { c.OnDestroy(); });
  }
  c._destroyed = true;
  c._owner->RemoveDestroyedComponents();
  MarkHierarchyDirty();
}

void Scene::DestroyNow(SceneObject& object) {
  object._destroyRequested = true;
  MarkHierarchyDirty();
  // Disable first (the whole subtree leaves the scene), then OnDestroy, children before parents.
  std::vector<Component*> all;
  object.CollectComponents(all, false);
  for (Component* c : all) {
    c->_destroyRequested = true;
    c->CallDisable();
    _engine->Routines().StopAll(*c);
  }
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    Component* c = *it;
    if (c->_awoken && !c->_destroyed) {
      c->_destroyed = true;
      GuardedCall(*c, "OnDestroy", [c] { c->OnDestroy(); });
    }
    c->_destroyed = true;
  }
  // Ownership is first taken out of the parent's or the scene's list, so the object is no longer
  // reachable there when its destructor runs.
  std::unique_ptr<SceneObject> owned;
  if (SceneObject* parent = object._parent) {
    auto& siblings = parent->_children;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const auto& p) { return p.get() == &object; });
    if (it != siblings.end()) {
      owned = std::move(*it);
      siblings.erase(it);
    }
  } else {
    owned = DetachRoot(object);
  }
  MarkHierarchyDirty();
  owned.reset();
}

bool Scene::FlushDestroyed() {
  if (_pendingObjects.empty() && _pendingComponents.empty()) {
    return false;
  }
  // The queues are emptied before any callback runs. What an OnDestroy requests lands in the fresh
  // queues and waits for the next flush, so true does not mean that nothing is left.
  auto components = std::move(_pendingComponents);
  auto objects = std::move(_pendingObjects);
  _pendingComponents.clear();
  _pendingObjects.clear();
  for (const Ref<Component>& ref : components) {
    if (Component* c = ref.Get()) {
      DestroyNow(*c);
    }
  }
  for (const Ref<SceneObject>& ref : objects) {
    if (SceneObject* o = ref.Get()) {
      DestroyNow(*o);
    }
  }
  return true;
}

void Scene::DestroyAll() {
  // The front is read anew each time because callbacks may add or remove roots.
  while (!_roots.empty()) {
    DestroyNow(*_roots.front());
  }
  _pendingObjects.clear();
  _pendingComponents.clear();
  while (!_systems.empty()) {
    // Systems go last to first, and each has left the list before its destructor runs.
    auto last = std::move(_systems.back());
    _systems.pop_back();
    ++_systemsVersion;
    last.reset();
  }
}

}  // namespace engine
