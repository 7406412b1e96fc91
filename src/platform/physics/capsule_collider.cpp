/*
 * Describes a capsule by radius, height and axis, and derives its volume and Bullet shape from
 * them. Both go through `Scaled`, so they agree on the world-space dimensions.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/core/type_descriptor.h"
#include "platform/physics/detail/shapes.h"

namespace engine {
namespace {
// Radius scale: the larger of the two axes across the capsule; height scale: its own axis.
void Scaled(Vector3 s, int axis, float radius, float height, float& r, float& h) {
  // With scale (2, 3, 1) and axis 1, a radius of 0.5 becomes 1 and a height of 2 becomes 6.
  // Absolute values keep mirrored scales positive.
  float across = 0;
  for (int i = 0; i < 3; ++i) {
    if (i != axis) {
      across = std::max(across, std::fabs(s[i]));
    }
  }
  r = std::fabs(radius) * across;
  h = std::fabs(height) * std::fabs(s[axis]);
}
}  // namespace

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
  t.Base<Collider>();
  t.Field("Radius", &CapsuleCollider::_radius);
  t.Field("Height", &CapsuleCollider::_height);
  t.Field("Direction", &CapsuleCollider::_direction);
  t.Positive({"Radius", "Height"});
}

void CapsuleCollider::SetRadius(float radius) {
  _radius = radius;
  MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float height) {
  _height = height;
  MarkShapeDirty();
}

void CapsuleCollider::SetDirection(int axis) {
  // The axis indexes a vector's components, so it must stay within 0 to 2.
  _direction = std::clamp(axis, 0, 2);
  MarkShapeDirty();
}

float CapsuleCollider::Volume() const {
  float r = 0, h = 0;
  Scaled(GetSceneObject().LossyScale(), std::clamp(_direction, 0, 2), _radius, _height, r, h);
  return physics_detail::CapsuleVolume(r, h);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vector3 scale) const {
  float r = 0, h = 0;
  // Clamped again because `Describe` exposes the field itself, past the clamp in `SetDirection`.
  int axis = std::clamp(_direction, 0, 2);
  Scaled(scale, axis, _radius, _height, r, h);
  return physics_detail::MakeCapsule(r, h, axis);
}

}  // namespace engine
