#pragma once
// A component: behaviour placed on a scene object. The engine calls, in this order of life:
//   Awake      the creation callback: at once when added to an active object, at the object's
//              first activation otherwise; for a loaded scene after every object exists, in
//              hierarchy order
//   OnEnable   after Awake and whenever the component becomes active and enabled again
//   Start      once, before the first Update (in the next frame's start pass)
//   FixedUpdate / Update / LateUpdate   every fixed step / frame while active and enabled
//   OnGUI      every frame after LateUpdate while active and enabled: the immediate-mode UI
//              (engine::Gui) is drawn from here
//   OnDisable  when it stops being active and enabled
//   OnDestroy  at the end of the frame in which it (or its object) was destroyed
// Physics sends OnTriggerEnter/Exit and OnCollisionEnter/Exit to the components of both objects.
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace engine {

class SceneObject;
using Transform = SceneObject;
class Scene;
class Engine;
class Collider;
struct Collision;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  SceneObject& GetSceneObject() const { return *_owner; }
  Transform& GetTransform() const { return *_owner; }
  Scene& GetScene() const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled, and its scene object active in the hierarchy.
  bool IsActiveAndEnabled() const;
  bool IsDestroyRequested() const { return _destroyRequested; }
  bool HasAwoken() const { return _awoken; }
  bool HasStarted() const { return _started; }

  // A component of type T on this component's object; nullptr when it has none.
  template <class T>
  T* GetComponent() const;

  // Starts a routine owned by this component: its first stretch runs inside this call. Refused
  // (with a warning, the routine never runs) when the scene object is inactive in the hierarchy.
  RoutineHandle StartRoutine(Routine routine);
  // Stops a routine of this component; an ended or foreign routine is left alone.
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 public:
  // Contact callbacks are public so the physics layer can deliver them.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}

 private:
  friend class SceneObject;
  friend class Engine;
  friend class Scene;

  void CallAwake();
  void CallEnable();
  void CallDisable();

  SceneObject* _owner = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _enableCalled = false;  // OnEnable delivered without a matching OnDisable yet
  bool _destroyRequested = false;
  bool _destroyed = false;  // OnDestroy delivered
};

}  // namespace engine

// Component and SceneObject use each other's members in templates; either header brings both.
#include "platform/core/scene_object.h"
