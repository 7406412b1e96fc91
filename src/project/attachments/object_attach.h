#pragma once
// A loose object a hook can catch and drag. While free it runs a settle check that freezes it
// (makes its body kinematic) once two samples a second apart find it slow. A hook grips it at the
// middle of its uppermost face and the hinge turns there, so a lifted object hangs below its hook
// on the rope instead of riding up beside it.
#include "platform/physics/hinge_joint.h"
#include "platform/physics/joint_limits.h"
#include "project/attachments/attach_point.h"

namespace game {

class ObjectAttach : public AttachPoint {
 public:
  // Below this speed (units/s) a sample counts as slow.
  static constexpr float kSleepSpeed = 0.1f;
  static constexpr float kSamplePeriod = 1.0f;  // seconds
  // The body's angular drag while a hook holds it (per second); its own comes back on release.
  static constexpr float kHeldAngularDrag = 4.0f;

  void OnSyncStart() override;
  // The middle of the face of its box collider that faces most upwards now; its position
  // without a box collider.
  engine::Vector3 GripPosition() const override;
  // The hinge's pivot is where the head's body is now (the grip, once the catch move has ended).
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
  float _freeAngularDrag = -1;  // the body's own angular drag while held; -1 when not held
};

}  // namespace game
