/*
 * Gives the engine's sphere collider its Bullet shape and volume, both scaled by the object's
 * largest axis so that the sphere stays round.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/core/type_descriptor.h"

namespace engine {
namespace {
// Uses magnitudes, so a mirrored scale such as (1, -3, 2) gives 3.
float MaxAxis(Vector3 s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }
}  // namespace

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
  t.Base<Collider>();
  t.Field("Radius", &SphereCollider::_radius);
  t.Positive({"Radius"});
}

void SphereCollider::SetRadius(float radius) {
  _radius = radius;
  MarkShapeDirty();
}

float SphereCollider::Volume() const {
  float r = _radius * MaxAxis(GetSceneObject().LossyScale());
  return 4.0f / 3.0f * kPi * r * r * r;
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vector3 scale) const {
  // The floor keeps a zero radius or scale from producing an empty shape.
  return std::make_unique<btSphereShape>(std::max(std::fabs(_radius) * MaxAxis(scale), 1e-4f));
}

}  // namespace engine
