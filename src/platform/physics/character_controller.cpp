// Our own sweep-and-slide: sweep the capsule towards the target, stop SkinWidth short of the

#include "platform/core/type_descriptor.h"
// first surface that faces the motion, drop the part of the remaining motion that points into
// that surface, and sweep again (a few times, for corners). Before moving, push the capsule out
// of anything it already overlaps, so it can never be left inside a collider.
#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/core/log.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/query_callbacks.h"
#include "platform/physics/detail/shapes.h"
#include "platform/physics/detail/world_state.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace engine {
namespace {

using physics_detail::FromBt;
using physics_detail::ToBt;

constexpr int kSlides = 4;
constexpr int kDepenetrations = 3;

float Across(Vector3 s) { return std::max(s.x, s.z); }

}  // namespace

void CharacterController::Describe(TypeBuilder<CharacterController>& t) {
  t.Base<Collider>();
  t.Field("Height", &CharacterController::_height);
  t.Field("Radius", &CharacterController::_radius);
  t.Field("SlopeLimit", &CharacterController::_slopeLimit);
  t.Field("SkinWidth", &CharacterController::_skinWidth);
  t.Positive({"Height", "Radius"});
}

void CharacterController::SetHeight(float height) {
  _height = height;
  MarkShapeDirty();
}

void CharacterController::SetRadius(float radius) {
  _radius = radius;
  MarkShapeDirty();
}

float CharacterController::Volume() const {
  Vector3 s = physics_detail::AbsScale(*this);
  return physics_detail::CapsuleVolume(_radius * Across(s), _height * s.y);
}

std::unique_ptr<btCollisionShape> CharacterController::CreateShape(Vector3 scale) const {
  return physics_detail::MakeCapsule(_radius * Across(scale), _height * scale.y, 1);
}

CollisionFlags CharacterController::Move(Vector3 delta) {
  if (!IsActiveAndEnabled() || !InternalState()) {
    Log::Warning("CharacterController.Move called on an inactive controller");
    return CollisionFlags::None;
  }
  physics_detail::WorldState& w = physics_detail::WorldOf(GetScene());
  physics_detail::SyncColliders(w);  // our own shape and what moved since the last step
  physics_detail::ColliderState& s = *InternalState();
  // Triggers, our own body's colliders and layers we ignore never block. The collectors ask
  // this per object before the narrowphase too, so our own head's sphere costs no EPA.
  struct Blocking {
    const Rigidbody* ownBody;
    const SceneObject* self;
    int layer;
  } const ctx{s.body, &GetSceneObject(), GetSceneObject().Layer()};
  const SceneObject* self = ctx.self;
  physics_detail::ColliderFilter blocks = [&ctx](const Collider& c) {  // small: no allocation
    if (physics_detail::IsTriggerCollider(c) || &c.GetSceneObject() == ctx.self) {
      return false;
    }
    if (ctx.ownBody && c.AttachedRigidbody() == ctx.ownBody) {
      return false;
    }
    return !Physics::GetIgnoreLayerCollision(ctx.layer, c.GetSceneObject().Layer());
  };
  auto* capsule = static_cast<btConvexShape*>(s.shape.get());
  Vector3 offset = s.posePosition - self->Position();  // the centre's offset from the object
  Vector3 pos = s.posePosition;

  // 1. out of anything we overlap
  for (int i = 0; i < kDepenetrations; ++i) {
    s.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
    _contacts.clear();
    physics_detail::ContactCollector cb(*s.object, blocks, _contacts, 0.0f);
    w.world.contactTest(s.object.get(), cb);
    Vector3 push;
    for (const ContactPoint& c : _contacts) {
      if (c.Separation < 0) {
        push += c.Normal * (-c.Separation);
      }
    }
    if (push.SqrMagnitude() < 1e-10f) {
      break;
    }
    pos += push;
  }

  // 2. sweep and slide
  _flags = CollisionFlags::None;
  float groundCos = std::cos(_slopeLimit * kDeg2Rad);
  Vector3 remaining = delta;
  for (int i = 0; i < kSlides; ++i) {
    float length = remaining.Magnitude();
    if (length < 1e-6f) {
      break;
    }
    Vector3 dir = remaining / length;
    physics_detail::SweepCollector cb(blocks, s.object.get());
    cb.facingOnly = true;
    cb.direction = ToBt(dir);
    w.world.convexSweepTest(capsule, btTransform(btQuaternion::getIdentity(), ToBt(pos)),
                            btTransform(btQuaternion::getIdentity(), ToBt(pos + remaining)), cb,
                            0.0f);
    if (!cb.collider) {
      pos += remaining;
      break;
    }
    Vector3 n = FromBt(cb.normal).Normalized();
    // Back off along the motion so that the gap to the surface is SkinWidth.
    float facing = std::max(-Vector3::Dot(dir, n), 0.05f);
    float travel =
        std::max(static_cast<float>(cb.m_closestHitFraction) * length - _skinWidth / facing, 0.0f);
    pos += dir * travel;
    if (n.y >= groundCos) {
      _flags = _flags | CollisionFlags::Below;
    } else if (n.y <= -groundCos) {
      _flags = _flags | CollisionFlags::Above;
    } else {
      _flags = _flags | CollisionFlags::Sides;
    }
    remaining = remaining - dir * travel;
    remaining = remaining - n * Vector3::Dot(remaining, n);
    if (Vector3::Dot(remaining, delta) <= 0) {
      break;  // a corner sending us back: stop rather than jitter
    }
  }

  SceneObject& o = GetSceneObject();
  o.SetPosition(pos - offset);
  s.posePosition = pos;
  s.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
  w.world.updateSingleAabb(s.object.get());
  _isGrounded = HasFlag(_flags, CollisionFlags::Below);
  return _flags;
}

}  // namespace engine
