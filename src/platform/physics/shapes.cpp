/*
 * Builds Bullet capsules and computes capsule volumes from a total height that includes both round
 * caps.
 */
#include "platform/physics/detail/shapes.h"

#include <algorithm>

#include "platform/core/math.h"

namespace engine::physics_detail {

std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float height, int axis) {
  radius = std::max(radius, 1e-4f);
  // Bullet wants the height without caps: radius 0.5 and height 2 leave 1. A height below the
  // diameter gives 0, a sphere.
  float cylinder = std::max(height - 2.0f * radius, 0.0f);
  switch (axis) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    default:
      return std::make_unique<btCapsuleShape>(radius, cylinder);
  }
}

float CapsuleVolume(float radius, float height) {
  float cylinder = std::max(height - 2.0f * radius, 0.0f);
  return kPi * radius * radius * (cylinder + 4.0f / 3.0f * radius);
}

}  // namespace engine::physics_detail
