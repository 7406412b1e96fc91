#pragma once
// Joint making and unmaking shared by the attach points.
#include "platform/core/scene_object.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/joint_limits.h"
#include "platform/physics/rigidbody.h"

namespace game::AttachJoints {

// The hinge limits of gates and loose objects: -180 to 180 degrees, no bounce.
engine::JointLimits HookLimits();
// A hinge on `owner` to `connected`, about `axis`, limits set but not used.
engine::HingeJoint& AddHinge(engine::SceneObject& owner, engine::Vector3 axis,
                             engine::JointLimits limits, engine::Rigidbody& connected);
// Destroys the joint if there still is one (releasing twice destroys nothing).
void DestroyJoint(engine::Joint* joint);

}  // namespace game::AttachJoints
