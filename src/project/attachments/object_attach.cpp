/*
 * Hinges a loose object to a rope head and, while it is not held, watches its speed until it can
 * be frozen. Attach stops that watch and Detach starts it again.
 */
#include "project/attachments/object_attach.h"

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

void ObjectAttach::Attach(engine::Rigidbody& attachObject) {
  SetIsFree(false);
  StopCheckToSleep();
  _joint = &AttachJoints::AddHinge(GetSceneObject(), _jointAxis, _jointLimits, attachObject);
  OnAttach.Invoke();
}

void ObjectAttach::Detach() {
  OnDetach.Invoke();
  engine::Tweens::Rotate(GetTransform(), StartRot, kReturnSeconds);
  StartCheckSleep();
  // The base versions are called by name because this class's DeFix would stop the settle check
  // that was started just above.
  AttachPoint::Fix();
  AttachJoints::DestroyJoint(_joint.Get());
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
