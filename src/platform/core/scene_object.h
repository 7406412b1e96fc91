#pragma once
// A scene object: a node of the scene tree with its transform (this class is also `Transform`),
// its components, name, active flag, layer and tag. The scene owns root objects; an object owns
// its children and its components. Poses: local values are relative to the parent; world values
// go through the parent chain (rotation and scale compose; shear is not modelled).
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace engine {

class Component;
class Scene;
template <class T>
class TypeBuilder;

class SceneObject final : public Object {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject() override;

  // --- identity ---
  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  int Layer() const { return _layer; }
  void SetLayer(int layer);
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }
  Scene& GetScene() const { return *_scene; }

  // --- activity ---
  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  bool IsDestroyRequested() const { return _destroyRequested; }

  // --- hierarchy ---
  SceneObject* Parent() const { return _parent; }
  std::size_t ChildCount() const { return _children.size(); }
  SceneObject* Child(std::size_t index) const;
  const std::vector<std::unique_ptr<SceneObject>>& Children() const { return _children; }
  // Creates an active child at the local origin.
  SceneObject& CreateChild(std::string name);
  // Moves this object under `parent` (nullptr: to the scene's roots), appended last. With
  // worldPositionStays the world pose is kept, otherwise the local pose.
  void SetParent(SceneObject* parent, bool worldPositionStays = true);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  bool IsChildOf(const SceneObject& ancestor) const;
  // A descendant by relative path "child/grandchild"; nullptr when absent.
  SceneObject* Find(std::string_view path) const;
  // "Root/Child/Grandchild" from the scene's root.
  std::string Path() const;

  // --- transform ---
  Vector3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(Vector3 p) { _localPosition = p; }
  Quaternion LocalRotation() const { return _localRotation; }
  void SetLocalRotation(Quaternion q) { _localRotation = q.Normalized(); }
  Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { _localRotation = Quaternion::Euler(e); }
  Vector3 LocalScale() const { return _localScale; }
  void SetLocalScale(Vector3 s) { _localScale = s; }

  Vector3 Position() const;
  void SetPosition(Vector3 world);
  Quaternion Rotation() const;
  void SetRotation(Quaternion world);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 LossyScale() const;
  void SetPositionAndRotation(Vector3 p, Quaternion q);

  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const {
    return Quaternion::Inverse(Rotation()) * world;
  }
  Vector3 TransformVector(Vector3 local) const;
  void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());
  void Translate(Vector3 worldDelta) { SetPosition(Position() + worldDelta); }

  // --- components ---
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  // First component of type T or derived from it; nullptr when none.
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // First T on this object or any descendant, inactive descendants included.
  template <class T>
  T* GetComponentInChildren() const;
  // Every T on this object and on its descendants; inactive descendants only when asked.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  // Scene events may call SetActive on an object.
  static void Describe(TypeBuilder<SceneObject>& t);

  // Every component of this subtree in hierarchy order (own first, then children depth-first).
  void CollectComponents(std::vector<Component*>& out, bool activeOnly) const;

 private:
  friend class Scene;
  friend class Engine;
  friend class Component;

  Component& Attach(std::unique_ptr<Component> component);
  void OnHierarchyActivation(bool nowActive);
  void RemoveDestroyedComponents();

  Scene* _scene;
  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _destroyRequested = false;
  SceneObject* _parent = nullptr;
  std::vector<std::unique_ptr<SceneObject>> _children;
  std::vector<std::unique_ptr<Component>> _components;
  Vector3 _localPosition;
  Quaternion _localRotation;
  Vector3 _localScale = Vector3::One();
};

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component type");
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *owned;
  Attach(std::move(owned));
  return ref;
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& c : _components) {
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) {
      return t;
    }
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : _components) {
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) {
      out.push_back(t);
    }
  }
  return out;
}

template <class T>
T* SceneObject::GetComponentInChildren() const {
  if (T* own = GetComponent<T>()) {
    return own;
  }
  for (const auto& child : _children) {
    if (T* found = child->GetComponentInChildren<T>()) {
      return found;
    }
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out = GetComponents<T>();
  for (const auto& child : _children) {
    if (!includeInactive && !child->ActiveSelf()) {
      continue;
    }
    std::vector<T*> sub = child->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->_parent) {
    if (T* t = o->GetComponent<T>()) {
      return t;
    }
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return _owner->GetComponent<T>();
}

}  // namespace engine
