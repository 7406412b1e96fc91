#pragma once
// Planes and the view frustum of a camera: the six planes bounding what the camera sees, with
// normals pointing into the view, and the box test renderers use to tell whether they are seen.
#include <array>

#include "platform/core/math.h"

namespace engine {

class Camera;

struct Plane {
  Vector3 Normal;      // unit length
  float Distance = 0;  // the plane holds the points p with Dot(Normal, p) + Distance = 0

  Plane() = default;
  Plane(Vector3 normal, Vector3 inPoint);
  float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(Normal, point) + Distance; }
};

namespace GeometryUtility {

// Left, right, bottom, top, near, far; normals point inwards. The aspect is the screen's.
std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera);
// True when the box lies at least partly on the inner side of every plane (a box straddling a
// corner outside may pass, as with any plane test: the test never misses a visible box).
bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);

}  // namespace GeometryUtility
}  // namespace engine
