/*
 * Keeps a collider's place in the physics world in step with its component state: enabling adds
 * it, disabling removes it, and an edited centre or trigger flag refreshes it in place. `_state`
 * decides the path: while it is null, edits only change fields, and bounds are measured on a
 * throwaway shape.
 */
#include "platform/physics/collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/type_descriptor.h"
#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/world_state.h"
#include "platform/physics/rigidbody.h"

namespace engine {

using physics_detail::AbsScale;
using physics_detail::FromBt;
using physics_detail::ToBt;

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::Describe(TypeBuilder<Collider>& t) {
  t.Base<Component>();
  t.Field("Center", &Collider::_center);
  t.Field("IsTrigger", &Collider::_isTrigger);
}

void Collider::SetCenter(Vector3 center) {
  _center = center;
  MarkShapeDirty();
}

void Collider::SetIsTrigger(bool isTrigger) {
  if (_isTrigger == isTrigger) {
    return;
  }
  _isTrigger = isTrigger;
  MarkShapeDirty();
}

void Collider::MarkShapeDirty() {
  if (_state) {
    // At once, so that bounds, queries and the body's mass read right after see the new shape.
    _state->shapeDirty = true;
    physics_detail::RefreshCollider(physics_detail::WorldOf(GetScene()), *this);
  }
}

Rigidbody* Collider::AttachedRigidbody() const { return _state ? _state->body : nullptr; }

engine::Bounds Collider::Bounds() const {
  const SceneObject& o = GetSceneObject();
  Quaternion rotation = IsCharacterController() ? Quaternion::Identity() : o.Rotation();
  // A controller's centre is scaled but not rotated, as its capsule stays upright: centre (0, 1,
  // 0) at scale 2 lies 2 above the position even when the object is tipped over.
  Vector3 position = IsCharacterController()
                         ? o.Position() + Vector3::Scale(_center, AbsScale(*this))
                         : o.TransformPoint(_center);
  std::unique_ptr<btCollisionShape> temporary;
  const btCollisionShape* shape = _state ? _state->shape.get() : nullptr;
  if (!shape) {
    temporary = CreateShape(AbsScale(*this));
    shape = temporary.get();
  }
  btVector3 min, max;
  shape->getAabb(ToBt(position, rotation), min, max);
  engine::Bounds b;
  b.SetMinMax(FromBt(min), FromBt(max));
  return b;
}

// The result can lie off the shape itself: for a ball of radius 1 at the origin, (2, 2, 0) gives
// the box corner (1, 1, 0).
Vector3 Collider::ClosestPoint(Vector3 point) const { return Bounds().ClosestPoint(point); }

void Collider::OnEnable() {
  physics_detail::AddCollider(physics_detail::WorldOf(GetScene()), *this);
}

void Collider::OnDisable() {
  if (_state) {
    physics_detail::RemoveCollider(physics_detail::WorldOf(GetScene()), *this);
  }
}

}  // namespace engine
