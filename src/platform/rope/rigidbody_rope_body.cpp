/*
 * Lets a rope end feel and push a rigid body, together with the body a joint ties it to. Bind()
 * comes first: it keeps references to the end and its body and picks one joint, which settles the
 * partner, the pivot and the mass scales. ReadRopeBody() then reports the present motion of both
 * sides, and the two velocity calls write the rope's effect back. Without a bound body the read
 * returns false and the velocity calls do nothing.
 */
#include "platform/rope/rigidbody_rope_body.h"

#include <algorithm>

#include "platform/physics/joint.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace engine {
namespace {
RopeMatrix3 InverseInertiaOf(const Rigidbody& body) {
  float m[9];
  body.InverseInertiaWorld(m);
  return {{m[0], m[1], m[2]}, {m[3], m[4], m[5]}, {m[6], m[7], m[8]}};
}

RopeBodyMotion MotionOf(const Rigidbody& body, float massScale = 1.0f) {
  RopeBodyMotion motion;
  motion.CenterOfMass = body.Position();
  motion.Velocity = body.Velocity();
  motion.AngularVelocity = body.AngularVelocity();
  // A body that code moves this step goes where it was moved whatever the rope does: the rope
  // holds it like a pin at the move's end (its pivot is its transform, already there).
  if (!body.IsMovedByCode()) {
    // A negative scale counts as 0, which zeroes the inverse mass and inertia: the rope then meets
    // a body it cannot move.
    const float scale = std::max(massScale, 0.0f);
    const RopeMatrix3 inertia = InverseInertiaOf(body);
    motion.InverseMass = body.InverseMass() * scale;
    motion.InverseInertia = {inertia.Row0 * scale, inertia.Row1 * scale, inertia.Row2 * scale};
  }
  return motion;
}
}  // namespace

bool RigidbodyRopeBody::Bind(SceneObject& end, std::span<Joint* const> joints) {
  Rigidbody* body = end.GetComponentInParent<Rigidbody>();
  if (!body) {
    Unbind();
    return false;
  }
  return Bind(end, *body, joints);
}

bool RigidbodyRopeBody::Bind(SceneObject& end, Rigidbody& body, std::span<Joint* const> joints) {
  // Clears first, so a refused body leaves no joint, pivot or mass scale from an earlier bind
  // behind.
  Unbind();
  if (!body.IsActiveAndEnabled()) {
    return false;
  }
  _end = &end;
  _body = &body;
  FindJointed(joints);
  return true;
}

void RigidbodyRopeBody::Unbind() {
  _end.Reset();
  _body.Reset();
  _jointed.Reset();
  _jointObject.Reset();
  _heldByWorld = false;
  _ownScale = _jointedScale = 1.0f;
}

void RigidbodyRopeBody::FindJointed(std::span<Joint* const> joints) {
  Rigidbody* own = _body.Get();
  // The first formed joint that involves the body decides; later ones are not looked at, so the
  // order of the span matters.
  for (Joint* joint : joints) {
    if (!joint || !joint->IsFormed()) {
      continue;
    }
    Rigidbody* jointBody = joint->GetSceneObject().GetComponentInParent<Rigidbody>();
    Rigidbody* other = nullptr;
    if (jointBody == own) {
      other = joint->ConnectedBody();
      if (!other) {
        _heldByWorld = true;  // tied to the world where it stands
        return;
      }
      _ownScale = joint->MassScale();
      _jointedScale = joint->ConnectedMassScale();
    } else if (joint->ConnectedBody() == own) {
      // Here the body is the joint's connected side, so the two mass scales swap: _ownScale must
      // belong to the rope's own body.
      other = jointBody;
      _ownScale = joint->ConnectedMassScale();
      _jointedScale = joint->MassScale();
    } else {
      continue;
    }
    _jointed = other;
    _jointObject = &joint->GetSceneObject();
    // The anchor is local to the object the joint sits on, whichever side that is, so it is kept
    // with that object and turned into a world point on each read.
    _jointLocalPivot = joint->Anchor();
    return;
  }
}

bool RigidbodyRopeBody::ReadRopeBody(RopeBodyState& out) const {
  const Rigidbody* body = _body.Get();
  const SceneObject* end = _end.Get();
  if (!body || !end) {
    return false;
  }
  out = {};
  out.Pivot = end->Position();
  out.Gravity = body->UseGravity() ? Physics::Gravity() : Vector3::Zero();
  out.Body = MotionOf(*body, _ownScale);
  // Lets the reader tell a body that was placed somewhere from one that moved there by its
  // velocity.
  out.Placed = body->WasPlacedSinceStep();
  if (_heldByWorld) {
    out.HasJointed = true;  // a jointed "body" of no give holds the end
    out.JointedPivot = out.Pivot;
    return true;
  }
  // Both references are looked up again on each read; if either is gone, the end is reported
  // without a jointed body.
  const Rigidbody* jointed = _jointed.Get();
  const SceneObject* jointObject = _jointObject.Get();
  if (jointed && jointObject) {
    out.HasJointed = true;
    out.Jointed = MotionOf(*jointed, _jointedScale);
    out.JointedPivot = jointObject->TransformPoint(_jointLocalPivot);
  }
  return true;
}

void RigidbodyRopeBody::AddRopeVelocity(Vector3 linear, Vector3 angular) {
  // A body with zero inverse mass is left alone. Changes are added to the present velocity, so
  // whatever else has acted on the body is kept.
  if (Rigidbody* body = _body.Get(); body && body->InverseMass() > 0) {
    body->SetVelocity(body->Velocity() + linear);
    body->SetAngularVelocity(body->AngularVelocity() + angular);
  }
}

void RigidbodyRopeBody::AddJointedVelocity(Vector3 linear, Vector3 angular) {
  if (Rigidbody* body = _jointed.Get(); body && body->InverseMass() > 0) {
    body->SetVelocity(body->Velocity() + linear);
    body->SetAngularVelocity(body->AngularVelocity() + angular);
  }
}

}  // namespace engine
