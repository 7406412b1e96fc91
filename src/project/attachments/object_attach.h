#pragma once
// A loose object a hook can catch and drag. While free it runs a settle check that freezes it
// (makes its body kinematic) once two samples a second apart find it slow.
#include "platform/physics/hinge_joint.h"
#include "platform/physics/joint_limits.h"
#include "project/attachments/attach_point.h"

namespace game {

class ObjectAttach : public AttachPoint {
 public:
  // Below this speed (units/s) a sample counts as slow.
  static constexpr float kSleepSpeed = 0.1f;
  static constexpr float kSamplePeriod = 1.0f;  // seconds

  void OnSyncStart() override;
  void Attach(engine::Rigidbody& attachObject) override;
  void Detach() override;
  // Also stops the settle check, so a body the rope is about to drag is not frozen in the
  // short while before the joint is made.
  void DeFix() override;
  engine::Routine ToSleep() override;

  engine::HingeJoint* Joint() const { return _joint.Get(); }

  static void Describe(engine::TypeBuilder<ObjectAttach>& t);

 private:
  engine::Vector3 _jointAxis{0, 1, 0};
  engine::Ref<engine::HingeJoint> _joint;
  engine::JointLimits _jointLimits;
};

}  // namespace game
