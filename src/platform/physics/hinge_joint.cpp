/*
 * Turns the hinge's axis and limits into a Bullet hinge constraint and reads its angle back. The
 * setters only store a value and mark the joint dirty; the values reach Bullet when the base class
 * forms the joint and calls CreateConstraint. Angles are degrees on this side and radians in
 * Bullet, so CreateConstraint and Angle convert.
 */
#include "platform/physics/hinge_joint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/type_descriptor.h"
#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/world_state.h"
#include "platform/physics/rigidbody.h"

namespace engine {

using physics_detail::ToBt;

void JointLimits::Describe(TypeBuilder<JointLimits>& t) {
  t.Field("Min", &JointLimits::Min);
  t.Field("Max", &JointLimits::Max);
  t.Field("Bounciness", &JointLimits::Bounciness);
  t.Field("BounceMinVelocity", &JointLimits::BounceMinVelocity);
  t.Field("ContactDistance", &JointLimits::ContactDistance);
}

void HingeJoint::Describe(TypeBuilder<HingeJoint>& t) {
  t.Base<Joint>();
  t.Field("Axis", &HingeJoint::_axis);
  t.Field("Limits", &HingeJoint::_limits);
  t.Field("UseLimits", &HingeJoint::_useLimits);
}

void HingeJoint::SetAxis(Vector3 axis) {
  _axis = axis;
  InternalMarkDirty();
}

void HingeJoint::SetLimits(JointLimits limits) {
  _limits = limits;
  InternalMarkDirty();
}

void HingeJoint::SetUseLimits(bool on) {
  _useLimits = on;
  InternalMarkDirty();
}

float HingeJoint::Angle() const {
  // The downcast holds because CreateConstraint below returns nothing but a btHingeConstraint; an
  // unformed joint has no constraint and reads 0.
  auto* hinge = static_cast<btHingeConstraint*>(Constraint());
  return hinge ? static_cast<float>(hinge->getHingeAngle()) * kRad2Deg : 0.0f;
}

std::unique_ptr<btTypedConstraint> HingeJoint::CreateConstraint(Rigidbody& own, Vector3 ownPivot,
                                                                Rigidbody* connected,
                                                                Vector3 connectedPivot) {
  Vector3 axis = _axis.Normalized();
  // A zero axis gives no direction to turn about, so it falls back to own x, the default.
  if (axis == Vector3::Zero()) {
    axis = Vector3::Right();
  }
  btRigidBody& a = *own.InternalState()->body;
  std::unique_ptr<btHingeConstraint> hinge;
  if (connected) {
    // The same world axis, seen from the connected body.
    Vector3 world = own.GetSceneObject().Rotation() * axis;
    Vector3 axisB = Quaternion::Inverse(connected->GetSceneObject().Rotation()) * world;
    hinge =
        std::make_unique<btHingeConstraint>(a, *connected->InternalState()->body, ToBt(ownPivot),
                                            ToBt(connectedPivot), ToBt(axis), ToBt(axisB));
  } else {
    hinge = std::make_unique<btHingeConstraint>(a, ToBt(ownPivot), ToBt(axis));
  }
  if (_useLimits) {
    // -90 and 90 degrees become about -1.57 and 1.57 rad. Min and Max both default to 0, which
    // leaves the hinge no play.
    hinge->setLimit(_limits.Min * kDeg2Rad, _limits.Max * kDeg2Rad);
  } else {
    hinge->setLimit(1.0f, -1.0f);  // low above high: free
  }
  return hinge;
}

}  // namespace engine
