#pragma once
// A gate's attach point: caught by hooks; its gate body, separate from the point, is what Fix
// and DeFix act on. A gate never freezes itself (its sleep check ends at once).
#include "platform/physics/hinge_joint.h"
#include "platform/physics/joint_limits.h"
#include "project/attachments/attach_point.h"

namespace game {

class GateAttach : public AttachPoint {
 public:
  void OnSyncStart() override;
  void Attach(engine::Rigidbody& attachObject) override;
  void Detach() override;
  void Fix() override;
  void DeFix() override;
  // The handle the player sees, when the gate has one: a hook caught at the gate's pivot end
  // would hang into the wall the gate rests on.
  engine::Vector3 GripPosition() const override;

  // The last catch's joint; empty once destroyed.
  engine::HingeJoint* Joint() const { return _joint.Get(); }

  static void Describe(engine::TypeBuilder<GateAttach>& t);

 private:
  engine::Ref<engine::Rigidbody> _gateRB;  // editor
  engine::Ref<engine::Transform> _handle;  // editor, optional
  engine::Vector3 _jointAxis{0, 1, 0};
  engine::Ref<engine::HingeJoint> _joint;
  engine::JointLimits _jointLimits;
};

}  // namespace game
