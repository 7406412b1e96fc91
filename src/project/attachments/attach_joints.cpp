/*
 * Creates and removes the hinge that ties an attach point to a rope head's body, so different
 * attach points share one setup. The caller keeps the returned joint and hands it back for
 * removal.
 */
#include "project/attachments/attach_joints.h"

#include "platform/core/engine.h"

namespace game::AttachJoints {

engine::JointLimits HookLimits() { return engine::JointLimits{-180.0f, 180.0f, 0.0f, 0.0f, 0.0f}; }

engine::HingeJoint& AddHinge(engine::SceneObject& owner, engine::Vector3 axis,
                             engine::JointLimits limits, engine::Rigidbody& connected) {
  engine::HingeJoint& joint = owner.AddComponent<engine::HingeJoint>();
  joint.SetAxis(axis);
  joint.SetLimits(limits);
  joint.SetUseLimits(false);
  joint.SetConnectedBody(&connected);
  return joint;
}

void DestroyJoint(engine::Joint* joint) {
  if (joint && !joint->IsDestroyRequested()) {
    engine::Engine::Destroy(joint);
  }
}

}  // namespace game::AttachJoints
