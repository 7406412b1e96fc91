#pragma once
// Shape builders shared by the colliders. Internal to the physics module.
#include <memory>

#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

// A capsule of total `height` (caps included, at least 2 * radius) along axis 0 = x, 1 = y, 2 = z.
std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float height, int axis);
float CapsuleVolume(float radius, float height);

}  // namespace engine::physics_detail
