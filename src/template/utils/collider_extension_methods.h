#pragma once
// Ground tests for capsule and sphere colliders: a short ray down the collider's own up axis
// from just above its lowest point. Grounded when the ray hits within the small gap a surface
// tilted by the hit's angle leaves under the rounded bottom, and that angle is below
// `slopeLimit` (degrees; a slope exactly at the limit is not ground). The collider itself is
// never its own ground.
#include "platform/physics/capsule_collider.h"
#include "platform/physics/sphere_collider.h"

namespace framework::ColliderExtensionMethods {

bool IsGrounded(const engine::CapsuleCollider& capsule, float slopeLimit);
bool IsGrounded(const engine::SphereCollider& sphere, float slopeLimit);

}  // namespace framework::ColliderExtensionMethods
