/*
 * Keeps a tree of objects, their poses and their components in step with the scene. A change of
 * structure or activation marks the scene dirty, so its component indexes rebuild on next use.
 * SetActive and SetParent compare the effective activity before and after, and only a real change
 * travels down the subtree through OnHierarchyActivation. Poses are stored as local values; world
 * getters walk up the parent chain on each call, and world setters convert back into the parent's
 * space.
 */
#include "platform/core/scene_object.h"

#include <algorithm>

#include "platform/core/check.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)) {}

SceneObject::~SceneObject() {
  // Children and components go without callbacks: those were delivered before deletion.
  _children.clear();
  // Left to the implicit destruction, members would go in reverse declaration order, own
  // components before children.
  _components.clear();
}

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer >= 32) {
    Log::Error("Layer " + std::to_string(layer) + " is outside 0..31 on " + Path());
    return;
  }
  _layer = layer;
}

bool SceneObject::ActiveInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->_parent) {
    if (!o->_activeSelf) {
      return false;
    }
  }
  return true;
}

void SceneObject::SetActive(bool active) {
  if (_activeSelf == active) {
    return;
  }
  // Effective activity is read before and after the flag flips. Under an inactive parent both are
  // false, so the flag changes without callbacks.
  bool was = ActiveInHierarchy();
  _activeSelf = active;
  _scene->MarkHierarchyDirty();
  bool now = ActiveInHierarchy();
  if (was != now) {
    OnHierarchyActivation(now);
  }
}

// Enabling inside an awake batch skips the components here, as closing the batch delivers their
// calls; disabling is not held back.
void SceneObject::OnHierarchyActivation(bool nowActive) {
  // Index loops: a callback may add components or children.
  for (std::size_t i = 0; i < _components.size(); ++i) {
    Component* c = _components[i].get();
    if (nowActive) {
      if (!_scene->InAwakeBatch()) {
        c->CallAwake();
        // Awake may have deactivated this object or a parent, in which case enabling is skipped.
        if (ActiveInHierarchy()) {
          c->CallEnable();
        }
      }
    } else {
      c->CallDisable();
      Engine::Current().Routines().StopAll(*c);
    }
  }
  for (std::size_t i = 0; i < _children.size(); ++i) {
    SceneObject* child = _children[i].get();
    // A child switched off by its own flag was inactive before and stays so; its whole subtree
    // sees no change.
    if (child->_activeSelf) {
      child->OnHierarchyActivation(nowActive);
    }
  }
}

SceneObject* SceneObject::Child(std::size_t index) const {
  return index < _children.size() ? _children[index].get() : nullptr;
}

SceneObject& SceneObject::CreateChild(std::string name) {
  auto owned = std::make_unique<SceneObject>(*_scene, std::move(name));
  owned->_parent = this;
  SceneObject& ref = *owned;
  _children.push_back(std::move(owned));
  _scene->MarkHierarchyDirty();
  return ref;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (parent == _parent) {
    return;
  }
  if (parent && (parent == this || parent->IsChildOf(*this))) {
    Log::Error("Cannot parent " + Path() + " under its own descendant");
    return;
  }
  if (parent && &parent->GetScene() != _scene) {
    Log::Error("Cannot parent " + Path() + " under an object of another scene");
    return;
  }
  // World values depend on the parent chain, so they must be read before _parent changes.
  Vector3 worldPos = Position();
  Quaternion worldRot = Rotation();
  Vector3 worldScale = LossyScale();
  bool wasActive = ActiveInHierarchy();

  std::unique_ptr<SceneObject> self;
  if (_parent) {
    auto& siblings = _parent->_children;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& p) { return p.get() == this; });
    BUOY_CHECK(it != siblings.end(), "an object is listed among its parent's children");
    // Ownership is taken out before the erase; erasing first would delete this object in the
    // middle of its own method.
    self = std::move(*it);
    siblings.erase(it);
  } else {
    self = _scene->DetachRoot(*this);
  }
  BUOY_CHECK(self != nullptr, "an object is owned by its parent or its scene");
  _parent = parent;
  if (parent) {
    parent->_children.push_back(std::move(self));
  } else {
    _scene->AttachRoot(std::move(self));
  }
  _scene->MarkHierarchyDirty();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
    // Local scale is world scale divided by the new parent's: 2 under a parent of 4 becomes 0.5.
    // On an axis where the parent's scale is 0 the world value is kept as the local one.
    auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
    _localScale = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                   safeDiv(worldScale.z, parentScale.z)};
  }
  bool nowActive = ActiveInHierarchy();
  if (wasActive != nowActive && _activeSelf) {
    OnHierarchyActivation(nowActive);
  }
}

int SceneObject::SiblingIndex() const {
  const auto& list = _parent ? _parent->_children : _scene->Roots();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void SceneObject::SetSiblingIndex(int index) {
  auto& list = _parent ? _parent->_children : _scene->_roots;
  int from = SiblingIndex();
  if (from < 0) {
    return;
  }
  int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  // The target counts positions in the finished list. Moving A to 2 in A, B, C erases it first,
  // leaving B, C, then inserts at 2 for B, C, A. An index of 9 is clamped to 2, a negative one to
  // 0.
  auto owned = std::move(list[static_cast<std::size_t>(from)]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(owned));
  _scene->MarkHierarchyDirty();
}

// The walk starts at this object, so an object counts as a child of itself.
bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = this; o; o = o->_parent) {
    if (o == &ancestor) {
      return true;
    }
  }
  return false;
}

// Takes the first child matching each part and never backtracks: with two children named A, "A/B"
// searches only the first for B. An empty path gives nullptr, not this object.
SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* current = this;
  while (!path.empty() && current) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (const auto& child : current->_children) {
      if (child->_name == part) {
        next = child.get();
        break;
      }
    }
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(current == this ? nullptr : current);
}

std::string SceneObject::Path() const { return _parent ? _parent->Path() + "/" + _name : _name; }

Vector3 SceneObject::Position() const {
  return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void SceneObject::SetPosition(Vector3 world) {
  _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
}

Quaternion SceneObject::Rotation() const {
  return _parent ? (_parent->Rotation() * _localRotation).Normalized() : _localRotation;
}

void SceneObject::SetRotation(Quaternion world) {
  // Solves parent * local = world for local; normalizing keeps rounding errors from building up in
  // the quaternion.
  _localRotation = _parent ? (Quaternion::Inverse(_parent->Rotation()) * world).Normalized()
                           : world.Normalized();
}

Vector3 SceneObject::LossyScale() const {
  return _parent ? Vector3::Scale(_parent->LossyScale(), _localScale) : _localScale;
}

void SceneObject::SetPositionAndRotation(Vector3 p, Quaternion q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 SceneObject::TransformPoint(Vector3 local) const {
  return Position() + Rotation() * Vector3::Scale(LossyScale(), local);
}

// Undoes TransformPoint in reverse order: position, rotation, then scale. With an unrotated object
// at x = 10 and scale 2, world x 14 gives (14 - 10) / 2 = 2. An axis of scale 0 yields 0, since
// its local value cannot be recovered.
Vector3 SceneObject::InverseTransformPoint(Vector3 world) const {
  Vector3 v = Quaternion::Inverse(Rotation()) * (world - Position());
  Vector3 s = LossyScale();
  auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {safeDiv(v.x, s.x), safeDiv(v.y, s.y), safeDiv(v.z, s.z)};
}

Vector3 SceneObject::TransformVector(Vector3 local) const {
  return Rotation() * Vector3::Scale(LossyScale(), local);
}

void SceneObject::LookAt(Vector3 worldTarget, Vector3 worldUp) {
  Vector3 dir = worldTarget - Position();
  // Compares a squared length, so targets closer than about 1e-6 give no usable direction and
  // leave the rotation alone.
  if (dir.SqrMagnitude() < 1e-12f) {
    return;
  }
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

// The owner is set and the component listed before its callbacks run, so Awake can already look up
// components on this object. In a batch or on an inactive object the callbacks wait.
Component& SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c._owner = this;
  _components.push_back(std::move(component));
  _scene->MarkHierarchyDirty();
  if (!_scene->InAwakeBatch() && ActiveInHierarchy()) {
    c.CallAwake();
    if (ActiveInHierarchy()) {
      c.CallEnable();
    }
  }
  return c;
}

void SceneObject::CollectComponents(std::vector<Component*>& out, bool activeOnly) const {
  // Active-only walks also skip what waits for destruction: it gets no more frame calls.
  if (activeOnly && (!_activeSelf || _destroyRequested)) {
    return;
  }
  for (const auto& c : _components) {
    out.push_back(c.get());
  }
  for (const auto& child : _children) {
    child->CollectComponents(out, activeOnly);
  }
}

void SceneObject::RemoveDestroyedComponents() {
  _components.erase(
      std::remove_if(_components.begin(), _components.end(),
                     [](const std::unique_ptr<Component>& c) { return c->_destroyed; }),
      _components.end());
  // The scene's cached lists hold raw pointers to the components just deleted, so they must be
  // rebuilt before their next use.
  _scene->MarkHierarchyDirty();
}

}  // namespace engine
