#pragma once
// One end of a rope: pinned to a transform, or coupled both ways with the rigid body found on
// that transform (a kinematic body holds like a pin). Reads the body before the rope solves and
// hands it the rope's pull afterwards.
#include <cstdint>
#include <span>

#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/rope/rigidbody_rope_body.h"
#include "platform/rope/rope_body.h"
#include "platform/rope/rope_solver.h"

namespace engine {

class Joint;

// How a rope calms the body at its end: its swing and its motion along the rope beyond the
// reel's own speed decay at Rate per second while the rope holds it.
struct RopeEndDamping {
  float Rate = 0;       // 1/s; 0 leaves the body to the physics
  Vector3 Root;         // the rope's root now
  float ReelSpeed = 0;  // m/s the rope's length changed by this step (negative: reeled in)
  bool Held = false;    // the rope pulls on the end (or nearly does)
};

class RopeEnd {
 public:
  // What holds the end during the next step; `alongRope` is the unit direction from the rope
  // into this end (the direction the rope pulls it back along, negated).
  RopeEndInput Read(SceneObject* target, Vector3 alongRope, const RopeSolver& solver, float dt,
                    std::span<Joint* const> joints);
  // After the solve: give a movable body the velocity that takes it where the rope left the end.
  // Not calling it leaves the body to itself for the step.
  void Apply(Vector3 endPosition, float dt, const RopeEndDamping& damping = {});
  // The end's real place now (a body's pivot, a pin's transform); false for a free end.
  bool Where(SceneObject* target, Vector3& out) const;
  // The object of the body this end is coupled with (null without one): not an obstacle.
  const SceneObject* BodyObject() const { return _bodyObject.Get(); }
  // The object of the body jointed to it (what a head caught; null without one): not an
  // obstacle either, the rope runs into it.
  const SceneObject* JointedObject() const { return _rigid.JointedObject(); }
  bool HasBody() const { return _hasBody; }
  // A body jointed to this end's body was read for this step (a caught load).
  bool HasJointed() const { return _hasBody && _state.HasJointed; }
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
  Vector3 _velocity;  // the pivot's at the step's start, gravity for the step added
  Ref<SceneObject> _bodyObject;
  // What the last Resolve found on its target, kept while the target lives and the scene's tree
  // is unchanged (its generation): the type searches up the parents run once per change.
  struct Found {
    Ref<SceneObject> target;
    std::uint64_t generation = 0;
    IRopeBody* own = nullptr;
    SceneObject* ownObject = nullptr;
    Rigidbody* body = nullptr;
  };
  Found _found;
};

}  // namespace engine
