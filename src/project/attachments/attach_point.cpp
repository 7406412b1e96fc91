#include "project/attachments/attach_point.h"

#include "project/attachments/collision_point_manager.h"

namespace game {

bool AttachPoint::IsPullable() const {
  const CollisionPointManager* manager = _collisionPoints.Get();
  return manager && manager->IsFree();
}

bool AttachPoint::IsAttachable() const {
  if (!_isFree) {
    return false;
  }
  // Without a body the speed reads as 0, so a free point passes.
  const float speed = Rigidbody ? Rigidbody->Velocity().Magnitude() : 0.0f;
  return speed < kAttachableSpeed;
}

engine::Vector3 AttachPoint::GripPosition() const { return GetTransform().Position(); }

void AttachPoint::Fix() {
  if (Rigidbody) {
    Rigidbody->SetIsKinematic(true);
  }
}

void AttachPoint::DeFix() {
  if (Rigidbody) {
    Rigidbody->SetIsKinematic(false);
  }
}

engine::Routine AttachPoint::ToSleep() { co_return; }

void AttachPoint::StartCheckSleep() {
  // _routine holds one handle, so the earlier check is stopped before it is overwritten.
  StopCheckToSleep();
  _routine = StartRoutine(ToSleep());
}

void AttachPoint::StopCheckToSleep() { StopRoutine(_routine); }

void AttachPoint::Describe(engine::TypeBuilder<AttachPoint>& t) {
  t.Base<framework::InjectedMono>();
  t.Field("Rigidbody", &AttachPoint::Rigidbody, engine::Marker::Get);
  t.Field("_collisionPoints", &AttachPoint::_collisionPoints);
  t.Field("OnAttach", &AttachPoint::OnAttach);
  t.Field("OnDetach", &AttachPoint::OnDetach);
}

}  // namespace game
