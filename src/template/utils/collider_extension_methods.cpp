#include "template/utils/collider_extension_methods.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/physics.h"

namespace framework::ColliderExtensionMethods {
namespace {

using engine::Vector3;

// Bullet's ray test misses a convex surface when the ray starts within about a centimetre of
// it, which is exactly where a resting collider's ray starts. The ray therefore starts this much
// higher and its distances are taken back by as much: the same ray, seen whole.
constexpr float kRayHeadroom = 0.05f;

// `bottom` and `radius` in the collider's local space.
bool GroundedBelow(const engine::Collider& collider, Vector3 localBottom, float localRadius,
                   float slopeLimit) {
  const engine::Transform& t = collider.GetTransform();
  const Vector3 bottom = t.TransformPoint(localBottom);
  const float r = t.TransformVector({localRadius, 0, 0}).Magnitude();
  const Vector3 up = t.Up();
  const Vector3 origin = bottom + up * (0.01f + kRayHeadroom);
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(
           origin, -up, r * 5 + kRayHeadroom, engine::LayerMask::Everything())) {
    if (hit.Collider.Get() == &collider) {
      continue;  // a ray starting inside the collider may report the collider itself
    }
    const float angle = Vector3::Angle(hit.Normal, up);
    if (!(angle < slopeLimit)) {
      return false;
    }
    // A surface above the ray's true start cuts into the collider: it stands on it all the more.
    return hit.Distance - kRayHeadroom < r / std::cos(angle * 0.017453292f) - r + 0.02f;
  }
  return false;
}

}  // namespace

bool IsGrounded(const engine::CapsuleCollider& capsule, float slopeLimit) {
  const float h = std::max(2 * capsule.Radius(), capsule.Height());
  return GroundedBelow(capsule, capsule.Center() - Vector3::Up() * (h * 0.5f), capsule.Radius(),
                       slopeLimit);
}

bool IsGrounded(const engine::SphereCollider& sphere, float slopeLimit) {
  return GroundedBelow(sphere, sphere.Center() - Vector3::Up() * sphere.Radius(), sphere.Radius(),
                       slopeLimit);
}

}  // namespace framework::ColliderExtensionMethods
