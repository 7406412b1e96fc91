#include "project/katushka/head_handler.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/tween/tweens.h"
#include "project/attachments/attach_point.h"
#include "project/configs/system_configs.h"
#include "template/utils/vector_extension_methods.h"

namespace game {
namespace {

// Drops depth before measuring: (0, 0, 0) to (3, 4, 10) gives 5.
float PlanarDistance(engine::Vector3 a, engine::Vector3 b) {
  using framework::VectorExtensionMethods::SetZ;
  return engine::Vector3::Distance(SetZ(a, 0), SetZ(b, 0));
}

}  // namespace

void HeadHandler::Init(IMovable& movable) {
  _movable = &movable;
  Camera = engine::Camera::Main();
  Transform = &GetTransform();
  IdlePosRot = {GetTransform().Position(), GetTransform().EulerAngles()};
  Rigidbody = GetComponent<engine::Rigidbody>();
  // Runs last, when the fields above are already filled.
  Init();
}

void HeadHandler::StartMove() {
  if (Rigidbody) {
    // Kinematic while dragged, so that forces and the rope's pull do not compete with the
    // controller for the head's position.
    Rigidbody->SetIsKinematic(true);
  }
  if (_controller) {
    _controller->SetEnabled(true);
  }
}

void HeadHandler::Move() {
  if (!Camera || !_controller) {
    return;
  }
  const engine::Vector3 position = GetTransform().Position();
  // Converting a screen point to world space needs a depth, so the head's own is used. The z of
  // the result is then replaced by the idle z, which keeps the drag target in the plane where the
  // head started.
  const float depth = Camera->WorldToScreenPoint(position).z;
  engine::Vector3 pointer = engine::Engine::Current().GetInput().PointerPosition();
  pointer.z = depth;
  const engine::Vector3 target = framework::VectorExtensionMethods::SetZ(
      Camera->ScreenToWorldPoint(pointer), IdlePosRot.Position.z);
  const float dt = engine::Engine::Current().GetTime().DeltaTime();
  // Each frame closes a share of the gap: 2 units at speed 5 and a 0.02 s frame give a step of
  // 0.2. The steps shrink as the head gets near, and a 0.2 s frame would close the whole gap.
  const engine::Vector3 delta =
      (target - position) * dt * SystemConfigs::ValuesOf(Configs.Get()).HookSpeed;
  _controller->Move(delta);
}

void HeadHandler::EndMove() {
  if (_controller) {
    // The controller goes off before the body turns dynamic, so the two do not drive the head
    // together.
    _controller->SetEnabled(false);
  }
  if (Rigidbody) {
    Rigidbody->SetIsKinematic(false);
  }
}

void HeadHandler::StartPull() {
  if (Rigidbody) {
    Rigidbody->SetIsKinematic(false);
  }
}

// Picks by kind and distance alone. Whether the point is free or still is not asked here, so the
// result may be one that IsAttachable refuses.
AttachPoint* HeadHandler::CheckAttachPoint() const {
  const engine::Vector3 head = GetTransform().Position();
  AttachPoint* nearest = nullptr;
  float nearestDistance = 0;
  // Strictly nearer only, so equal distances keep the array order.
  for (const engine::Ref<AttachPoint>& ref : AttachPoints) {
    AttachPoint* point = ref.Get();
    if (!point || point->Type() != _type) {
      continue;
    }
    const float distance = PlanarDistance(point->GetTransform().Position(), head);
    if (!nearest || distance < nearestDistance) {
      nearest = point;
      nearestDistance = distance;
    }
  }
  if (!nearest) {
    return nullptr;
  }
  const float reach = SystemConfigs::ValuesOf(Configs.Get()).MaxAttachDistance;
  // The nearest point is chosen without depth, but reach is measured with it. A point 0.5 to the
  // side and 1 deep is about 1.12 away, so the default reach of 1 rejects it, and no other point
  // is tried.
  return engine::Vector3::Distance(nearest->GetTransform().Position(), head) < reach ? nearest
                                                                                     : nullptr;
}

void HeadHandler::StartCatchMove(AttachPoint& attachPoint) {
  MoveTween.Kill();
  // The move ends inside the point's body: touching it on the way would shove it off at the
  // head's speed, and once let go the two still overlap. They pass through each other until the
  // head catches something else.
  if (engine::Rigidbody* last = _passThrough.Get(); last && Rigidbody) {
    Rigidbody->IgnoreCollisionWith(*last, false);
  }
  _passThrough.Reset();
  if (engine::Rigidbody* body = attachPoint.Body(); body && Rigidbody) {
    Rigidbody->IgnoreCollisionWith(*body);
    _passThrough = body;
  }
  const engine::Ref<AttachPoint> point(&attachPoint);
  MoveTween = engine::Tweens::Move(GetTransform(), attachPoint.GripPosition(), kCatchMoveSeconds)
                  .OnComplete(*this, [this, point] {
                    AttachPoint* target = point.Get();
                    if (target && Rigidbody) {
                      target->Attach(*Rigidbody);
                    }
                  });
}

void HeadHandler::Describe(engine::TypeBuilder<HeadHandler>& t) {
  t.Base<GameMono>();
  t.Field("_controller", &HeadHandler::_controller, engine::Marker::Get);
  t.Field("AttachPoints", &HeadHandler::AttachPoints, engine::Marker::Find);
}

}  // namespace game
