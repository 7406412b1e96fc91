#include "project/attachments/object_attach.h"

#include <algorithm>

#include "platform/physics/box_collider.h"
#include "platform/tween/tweens.h"
#include "project/attachments/attach_joints.h"

namespace game {
namespace {
constexpr float kReturnSeconds = 0.5f;
}  // namespace

void ObjectAttach::OnSyncStart() {
  SetType(Data::AttachPointType::Hook);
  _jointLimits = AttachJoints::HookLimits();
  StartCheckSleep();
  StartRot = GetTransform().EulerAngles();
}

engine::Vector3 ObjectAttach::GripPosition() const {
  const auto* box = GetSceneObject().GetComponent<engine::BoxCollider>();
  if (!box) {
    return AttachPoint::GripPosition();
  }
  const engine::SceneObject& o = GetSceneObject();
  const engine::Vector3 half = box->Size() * 0.5f;
  const engine::Vector3 axes[] = {{half.x, 0, 0}, {0, half.y, 0}, {0, 0, half.z}};
  engine::Vector3 best = axes[1];
  float bestUp = -2;
  for (const engine::Vector3& axis : axes) {
    for (const float sign : {1.0f, -1.0f}) {
      const engine::Vector3 face = axis * sign;
      const float up = (o.Rotation() * face.Normalized()).y;
      if (up > bestUp) {
        bestUp = up;
        best = face;
      }
    }
  }
  return o.TransformPoint(box->Center() + best);
}

void ObjectAttach::Attach(engine::Rigidbody& attachObject) {
  SetIsFree(false);
  StopCheckToSleep();
  engine::HingeJoint& joint =
      AttachJoints::AddHinge(GetSceneObject(), _jointAxis, _jointLimits, attachObject);
  joint.SetAnchor(GetSceneObject().InverseTransformPoint(attachObject.GetSceneObject().Position()));
  _joint = &joint;
  // On a free-turning head the hinge lets the load swing like a pendulum; a held stone settles
  // below its hook instead of rocking up beside it for as long as it hangs.
  if (Rigidbody && _freeAngularDrag < 0) {
    _freeAngularDrag = Rigidbody->AngularDrag();
    Rigidbody->SetAngularDrag(std::max(_freeAngularDrag, kHeldAngularDrag));
  }
  OnAttach.Invoke();
}

void ObjectAttach::Detach() {
  OnDetach.Invoke();
  engine::Tweens::Rotate(GetTransform(), StartRot, kReturnSeconds);
  StartCheckSleep();
  AttachPoint::Fix();
  AttachJoints::DestroyJoint(_joint.Get());
  if (Rigidbody && _freeAngularDrag >= 0) {
    Rigidbody->SetAngularDrag(_freeAngularDrag);
    _freeAngularDrag = -1;
  }
  if (IsPullable()) {
    AttachPoint::DeFix();
  }
  SetIsFree(true);
}

void ObjectAttach::DeFix() {
  StopCheckToSleep();
  AttachPoint::DeFix();
}

engine::Routine ObjectAttach::ToSleep() {
  // Freezing needs a second slow sample with no fast one between: 0.05 then 0.05 freezes, while
  // 0.05, 0.3, 0.05 must wait for another. A speed of exactly 0.1 leaves the flag as it was.
  bool slow = false;
  while (true) {
    const float speed = Rigidbody ? Rigidbody->Velocity().Magnitude() : 0.0f;
    if (speed < kSleepSpeed && slow) {
      Fix();
      co_return;
    }
    if (speed < kSleepSpeed) {
      slow = true;
    } else if (speed > kSleepSpeed) {
      slow = false;
    }
    co_await engine::Seconds{kSamplePeriod};
  }
}

void ObjectAttach::Describe(engine::TypeBuilder<ObjectAttach>& t) { t.Base<AttachPoint>(); }

}  // namespace game
