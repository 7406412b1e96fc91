#include "platform/core/frustum.h"

#include <cmath>

#include "platform/core/camera.h"

namespace engine {

Plane::Plane(Vector3 normal, Vector3 inPoint)
    : Normal(normal.Normalized()), Distance(-Vector3::Dot(Normal, inPoint)) {}

namespace GeometryUtility {

std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera) {
  const Transform& t = camera.GetTransform();
  const Vector3 p = t.Position();
  const Vector3 f = t.Forward(), u = t.Up(), r = t.Right();
  const float n = camera.NearClipPlane, far = camera.FarClipPlane;
  const float aspect = camera.Aspect();
  std::array<Plane, 6> planes;
  if (camera.Orthographic) {
    const float halfH = camera.OrthographicSizeAt(aspect), halfW = halfH * aspect;
    planes[0] = Plane(r, p - r * halfW);
    planes[1] = Plane(-r, p + r * halfW);
    planes[2] = Plane(u, p - u * halfH);
    planes[3] = Plane(-u, p + u * halfH);
  } else {
    // Each side plane holds the eye and one edge of the image at unit depth.
    const float halfH = std::tan(camera.FieldOfViewAt(aspect) * 0.5f * kDeg2Rad);
    const float halfW = halfH * aspect;
    planes[0] = Plane(Vector3::Cross(u, f - r * halfW), p);
    planes[1] = Plane(Vector3::Cross(f + r * halfW, u), p);
    planes[2] = Plane(Vector3::Cross(f - u * halfH, r), p);
    planes[3] = Plane(Vector3::Cross(r, f + u * halfH), p);
  }
  planes[4] = Plane(f, p + f * n);
  planes[5] = Plane(-f, p + f * far);
  return planes;
}

bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds) {
  for (const Plane& plane : planes) {
    // The box's corner farthest along the normal: if even it is outside, the whole box is.
    const Vector3 e = bounds.Extents;
    const float reach = std::fabs(plane.Normal.x) * e.x + std::fabs(plane.Normal.y) * e.y +
                        std::fabs(plane.Normal.z) * e.z;
    if (plane.GetDistanceToPoint(bounds.Center) + reach < 0) {
      return false;
    }
  }
  return true;
}

}  // namespace GeometryUtility
}  // namespace engine
