/*
 * Gives the physics side a Bullet box and a volume, both from the local size times the object's
 * scale; a size change marks the shape dirty.
 */
#include "platform/physics/box_collider.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/core/type_descriptor.h"
#include "platform/physics/detail/bullet_math.h"

namespace engine {

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
  t.Base<Collider>();
  t.Field("Size", &BoxCollider::_size);
  t.Positive({"Size"});
}

void BoxCollider::SetSize(Vector3 size) {
  _size = size;
  MarkShapeDirty();
}

float BoxCollider::Volume() const {
  Vector3 s = GetSceneObject().LossyScale();
  // The absolute value keeps a mirrored object's volume positive: size (1, 2, 1) at scale (-1, 1,
  // 1) gives 2.
  return std::fabs(_size.x * s.x * _size.y * s.y * _size.z * s.z);
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vector3 scale) const {
  Vector3 half = Vector3::Scale(_size, scale) * 0.5f;
  half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
  auto box = std::make_unique<btBoxShape>(physics_detail::ToBt(half));
  // The default margin (0.04) would round small boxes; keep it within a tenth of the thinnest side.
  float thinnest = std::fmin(half.x, std::fmin(half.y, half.z));
  // Measured on half extents: a thinnest half of 0.1 gives 0.01, and from 0.4 up the margin stays
  // at 0.04.
  box->setMargin(std::fmin(0.04f, std::fmax(thinnest * 0.1f, 1e-4f)));
  return box;
}

}  // namespace engine
