#include "project/attachments/gate_attach.h"

#include "platform/tween/tweens.h"
#include "project/attachments/attach_joints.h"

namespace game {
namespace {
constexpr float kGateMassScale = 0.6f;
constexpr float kReturnSeconds = 0.5f;
}  // namespace

void GateAttach::OnSyncStart() {
  SetType(Data::AttachPointType::Hook);
  StartCheckSleep();
  StartRot = GetTransform().EulerAngles();
  _jointLimits = AttachJoints::HookLimits();
}

void GateAttach::Attach(engine::Rigidbody& attachObject) {
  SetIsFree(false);
  StopCheckToSleep();
  engine::HingeJoint& joint =
      AttachJoints::AddHinge(GetSceneObject(), _jointAxis, _jointLimits, attachObject);
  joint.SetMassScale(kGateMassScale);
  _joint = &joint;
  OnAttach.Invoke();
}

void GateAttach::Detach() {
  OnDetach.Invoke();
  engine::Tweens::Rotate(GetTransform(), StartRot, kReturnSeconds);
  StartCheckSleep();
  // The gate is frozen before its joint goes and is freed again only if the collision points are
  // clear; otherwise it stays kinematic.
  Fix();
  AttachJoints::DestroyJoint(_joint.Get());
  if (IsPullable()) {
    DeFix();
  }
  // Set last, so IsAttachable still refuses a catch while OnDetach handlers run.
  SetIsFree(true);
}

engine::Vector3 GateAttach::GripPosition() const {
  return _handle ? _handle->Position() : AttachPoint::GripPosition();
}

void GateAttach::Fix() {
  if (_gateRB) {
    _gateRB->SetIsKinematic(true);
  }
}

void GateAttach::DeFix() {
  if (_gateRB) {
    _gateRB->SetIsKinematic(false);
  }
}

void GateAttach::Describe(engine::TypeBuilder<GateAttach>& t) {
  t.Base<AttachPoint>();
  t.Field("_gateRB", &GateAttach::_gateRB);
  t.Field("_handle", &GateAttach::_handle);
}

}  // namespace game
