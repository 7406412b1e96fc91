#pragma once
// Component and scene-object conveniences. Destroying goes through the engine's deferred
// destruction (the objects go at the end of the frame).
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace framework {

namespace ComponentExtensionMethods {

// A new T on the component's scene object.
template <class T>
T& AddComponent(engine::Component& component) {
  return component.GetSceneObject().AddComponent<T>();
}

// The T already on the scene object, else a new one.
template <class T>
T& GetOrAddComponent(engine::Component& component) {
  if (T* existing = component.GetSceneObject().GetComponent<T>()) {
    return *existing;
  }
  return component.GetSceneObject().AddComponent<T>();
}

template <class T>
bool HasComponent(const engine::Component& component) {
  return component.GetSceneObject().GetComponent<T>() != nullptr;
}

}  // namespace ComponentExtensionMethods

namespace SceneObjectExtensionMethods {

template <class T>
T& GetOrAddComponent(engine::SceneObject& object) {
  if (T* existing = object.GetComponent<T>()) {
    return *existing;
  }
  return object.AddComponent<T>();
}

template <class T>
bool HasComponent(const engine::SceneObject& object) {
  return object.GetComponent<T>() != nullptr;
}

// Destroys the scene object of every direct child. The children are listed first, so a child
// list that changes while they go (re-parenting, a destroy that acts at once) loses none.
void DestroyChildrens(engine::Transform& parent);
// Re-parents every direct child of `from` under `to`, appended in order, world poses kept.
void MoveChildrens(engine::Transform& from, engine::Transform& to);

}  // namespace SceneObjectExtensionMethods

}  // namespace framework
