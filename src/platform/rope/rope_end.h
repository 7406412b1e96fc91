#pragma once
// One end of a rope: pinned to a transform, or coupled both ways with the rigid body found on
// that transform (a kinematic body holds like a pin). Reads the body before the rope solves and
// hands it the rope's pull afterwards.
#include <span>

#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/rope/rigidbody_rope_body.h"
#include "platform/rope/rope_body.h"
#include "platform/rope/rope_solver.h"

namespace engine {

class Joint;

class RopeEnd {
 public:
  // What holds the end during the next step; `alongRope` is the unit direction from the rope
  // into this end (the direction the rope pulls it back along, negated).
  RopeEndInput Read(SceneObject* target, Vector3 alongRope, const RopeSolver& solver, float dt,
                    std::span<Joint* const> joints);
  // After the solve: give a movable body the velocity that takes it where the rope left the end.
  // Not calling it leaves the body to itself for the step.
  void Apply(Vector3 endPosition, float dt);
  // The end's real place now (a body's pivot, a pin's transform); false for a free end.
  bool Where(SceneObject* target, Vector3& out) const;
  // The object of the body this end is coupled with (null without one): not an obstacle.
  const SceneObject* BodyObject() const { return _bodyObject.Get(); }
  bool HasBody() const { return _hasBody; }
  // The body's pivot as read for this step; null without a body.
  const Vector3* BodyPivot() const { return _hasBody ? &_state.Pivot : nullptr; }

 private:
  IRopeBody* Resolve(SceneObject* target, std::span<Joint* const> joints);

  bool _hasBody = false;
  bool _movable = false;
  IRopeBody* _body = nullptr;  // valid from Read to Apply of the same step only
  RigidbodyRopeBody _rigid;
  RopeBodyState _state;
  float _bodyMass = 0;  // effective masses at the pivot along the rope
  float _jointedMass = 0;
  Vector3 _free;
  Ref<SceneObject> _bodyObject;
};

}  // namespace engine
