/*
 * Tests a renderer's world box against a camera's frustum, and supplies TransformBounds, which
 * subclasses can use to get that box from a local one.
 */
#include "platform/render/renderer.h"

#include <cmath>

#include "platform/core/camera.h"
#include "platform/core/frustum.h"
#include "platform/render/matrix4.h"

namespace engine {

bool Renderer::IsVisibleFrom(const Camera& camera) const {
  return GeometryUtility::TestPlanesAABB(GeometryUtility::CalculateFrustumPlanes(camera), Bounds());
}

engine::Bounds TransformBounds(const SceneObject& object, const engine::Bounds& local) {
  const Matrix4 world = Matrix4::TRS(object.Position(), object.Rotation(), object.LossyScale());
  const Vector3 center = world.MultiplyPoint3x4(local.Center);
  // Each world axis reaches as far as the absolute matrix column sums allow.
  Vector3 extents;
  // Absolute values add up the reach of the three local axes whatever their sign: a unit box
  // turned 45 degrees about y gets 0.354 + 0.354 = 0.707 along x.
  for (int row = 0; row < 3; ++row) {
    extents[row] = std::fabs(world.At(row, 0)) * local.Extents.x +
                   std::fabs(world.At(row, 1)) * local.Extents.y +
                   std::fabs(world.At(row, 2)) * local.Extents.z;
  }
  engine::Bounds out;
  out.Center = center;
  out.Extents = extents;
  return out;
}

}  // namespace engine
