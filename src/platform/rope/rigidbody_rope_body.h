#pragma once
// The rope's view of the physics layer's Rigidbody at a rope end: the body on the end's object
// (or a parent), and the body a joint holds it to (a caught object), whose mass the rope must
// feel through the joint.
#include <span>

#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/rope/rope_body.h"

namespace engine {

class Joint;

class RigidbodyRopeBody final : public IRopeBody {
 public:
  // Binds to the body found for `end`; false when there is none. `joints` are the scene's joints
  // this step, searched for one that ties the body to another.
  bool Bind(SceneObject& end, std::span<Joint* const> joints);
  // The same with the body already found for `end` (its nearest Rigidbody up the parents).
  bool Bind(SceneObject& end, Rigidbody& body, std::span<Joint* const> joints);
  void Unbind();

  bool ReadRopeBody(RopeBodyState& out) const override;
  const SceneObject* JointedObject() const {
    return _jointed ? &_jointed->GetSceneObject() : nullptr;
  }
  void AddRopeVelocity(Vector3 linear, Vector3 angular) override;
  void AddJointedVelocity(Vector3 linear, Vector3 angular) override;

 private:
  void FindJointed(std::span<Joint* const> joints);

  Ref<SceneObject> _end;
  Ref<Rigidbody> _body;
  Ref<Rigidbody> _jointed;
  Vector3 _jointLocalPivot;  // in the joint object's space
  Ref<SceneObject> _jointObject;
  bool _heldByWorld = false;  // jointed to the world, or to a body that does not move
  // The joint's mass scales for each side: the rope feels each body's inverse mass and inertia
  // scaled by them, as the joint itself would weigh them.
  float _ownScale = 1.0f;
  float _jointedScale = 1.0f;
};

}  // namespace engine
