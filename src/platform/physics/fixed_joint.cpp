/*
 * Builds the Bullet constraint that welds a body to another, or to the world, in the pose both
 * have when Joint::InternalForm calls CreateConstraint.
 */
#include "platform/physics/fixed_joint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/type_descriptor.h"
#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/world_state.h"
#include "platform/physics/rigidbody.h"

namespace engine {

using physics_detail::ToBt;

void FixedJoint::Describe(TypeBuilder<FixedJoint>& t) { t.Base<Joint>(); }

std::unique_ptr<btTypedConstraint> FixedJoint::CreateConstraint(Rigidbody& own, Vector3 ownPivot,
                                                                Rigidbody* connected,
                                                                Vector3 /*connectedPivot*/) {
  btRigidBody& a = *own.InternalState()->body;
  btRigidBody& b =
      connected ? *connected->InternalState()->body : btTypedConstraint::getFixedBody();
  // Frames that coincide now: the joint keeps the current relative pose.
  btTransform frameA(btQuaternion::getIdentity(), ToBt(ownPivot));
  // Going through world space puts frameB at frameA's world pose, so forming moves nothing and the
  // connected pivot is not needed. Unrotated, with a at x = 5, b at x = 2 and a zero pivot, frameB
  // sits at x = 3.
  btTransform frameB = b.getWorldTransform().inverse() * a.getWorldTransform() * frameA;
  return std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
}

}  // namespace engine
