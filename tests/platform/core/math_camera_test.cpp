/*
 * Fixes the conventions of the maths types and checks that the camera's projections agree with
 * them. The plain maths tests need no engine and compare rotated axes, angles and bounds with
 * known results. The camera test uses the fixture's scene and sends points to the screen and back,
 * by inverse projection and by ray.
 */
#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Math, EulerConventionAndRoundTrip) {
  // Together these three lines fix the sign of rotation about each axis: yaw turns forward to the
  // right, positive pitch tips it down, and roll lifts right to up.
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down());
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
  const Vector3 cases[] = {{10, 20, 30}, {350, 10, 0}, {45, 300, 120}, {0, 180, 0}};
  for (Vector3 e : cases) {
    Quaternion q = Quaternion::Euler(e);
    // Compares rotations and not angles, because different Euler triples can describe the same
    // rotation.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(q.EulerAngles()), q), 0, 0.05) << e.ToString();
  }
  ExpectNear(Quaternion::Euler(10, 20, 30).EulerAngles(), {10, 20, 30}, 1e-2f);
}

TEST(Math, LookRotationSlerpAndAngles) {
  Vector3 dir = Vector3(1, 1, 0).Normalized();
  ExpectNear(Quaternion::LookRotation(dir) * Vector3::Forward(), dir);
  Quaternion a = Quaternion::Identity(), b = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45, 1e-2);
  EXPECT_NEAR(Vector3::Angle(Vector3::Up(), Vector3::Right()), 90, 1e-4);
  // The difference goes the short way across 360: from 350 to 10 is 20, not -340.
  EXPECT_NEAR(engine::Mathf::DeltaAngle(350, 10), 20, 1e-4);
  ExpectNear(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
}

TEST(Math, BoundsClosestPointAndEncapsulate) {
  // The arguments are centre and full size, so this box runs from -1 to 1 on each axis. The
  // outside point below is clamped axis by axis: 5 to 1, 0.5 kept, -3 to -1.
  engine::Bounds b({0, 0, 0}, {2, 2, 2});
  ExpectNear(b.ClosestPoint({5, 0.5f, -3}), {1, 0.5f, -1});
  ExpectNear(b.ClosestPoint({0.2f, 0.3f, 0.4f}), {0.2f, 0.3f, 0.4f});
  b.Encapsulate(Vector3{3, 0, 0});
  ExpectNear(b.Min(), {-1, -1, -1});
  ExpectNear(b.Max(), {3, 1, 1});
}

class CameraTest : public testing_support::EngineTest {};

TEST_F(CameraTest, WorldToScreenToWorldRoundTrip) {
  for (bool ortho : {false, true}) {
    engine::SceneObject& o = GetScene().CreateObject("Camera");
    o.SetPosition({0, 3, -10});
    o.SetRotation(Quaternion::Euler(10, 0, 0));
    auto& cam = o.AddComponent<engine::Camera>();
    cam.Orthographic = ortho;
    const Vector3 points[] = {{0, 0, 0}, {2, 1, 0}, {-3, -1.5f, 2}};
    for (Vector3 p : points) {
      Vector3 s = cam.WorldToScreenPoint(p);
      EXPECT_GT(s.z, 0);
      ExpectNear(cam.ScreenToWorldPoint(s), p);
      engine::Ray ray = cam.ScreenPointToRay(s);
      // Projects the point onto the ray to get its distance from the origin, which relies on a
      // direction of unit length. The point on the ray at that distance must then be the point
      // itself.
      float t = Vector3::Dot(p - ray.Origin, ray.Direction);
      ExpectNear(ray.GetPoint(t), p, 2e-3f);
    }
    Vector3 centre = cam.WorldToScreenPoint(o.Position() + o.Forward() * 5);
    // A point straight ahead lands at the middle of the screen, which is 540 by 960 for a view of
    // 1080 by 1920.
    EXPECT_NEAR(centre.x, 540, 1e-2);
    EXPECT_NEAR(centre.y, 960, 1e-2);
    engine::Engine::Destroy(&o);
    // Destruction waits for the end of a frame, so this step removes the perspective camera before
    // the orthographic one is made.
    GetEngine().Step(0.02f);
  }
}

}  // namespace
