/*
 * Moves a character controller by code and checks where it ends up against walls, floors, triggers
 * and its own body. The fixture puts it at the origin beside a wall, and each test compares its
 * position with the distance at which its surface would touch an obstacle. The controller is also
 * cast against, as a collider in its own right.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using namespace engine;

class ControllerTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    StaticBox("Wall", {2, 0, 0}, {0.2f, 4, 40});  // face at x = 1.9
    SceneObject& o = Object("Head", {0, 0, 0});
    controller = &o.AddComponent<CharacterController>();
    // A height of twice the radius leaves no straight part, so the capsule is a ball of radius
    // 0.25.
    controller->SetRadius(0.25f);
    controller->SetHeight(0.5f);
  }
  Vector3 At() const { return controller->GetSceneObject().Position(); }
  CharacterController* controller = nullptr;
};

TEST_F(ControllerTest, MovedIntoAWallStopsAtIt) {
  CollisionFlags flags = controller->Move({5, 0, 0});
  EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
  // Touching the wall puts the centre at 1.9 - 0.25 = 1.65. It may be 1 mm beyond that for
  // rounding, or stop up to 5 cm short.
  EXPECT_LE(At().x, 1.9f - 0.25f + 1e-3f);
  EXPECT_GT(At().x, 1.9f - 0.25f - 0.05f);
  for (int i = 0; i < 20; ++i) {
    controller->Move({1, 0, 0});
    Steps(1);
  }
  EXPECT_LE(At().x, 1.9f - 0.25f + 1e-3f) << "never through";
}

TEST_F(ControllerTest, SlidesAlongTheWall) {
  for (int i = 0; i < 10; ++i) {
    controller->Move({1, 0, 1});
  }
  EXPECT_LE(At().x, 1.9f - 0.25f + 1e-3f);
  // Ten moves ask for 10 units along z. More than 8 must remain, so the wall may only take the
  // part of the move that points into it.
  EXPECT_GT(At().z, 8.0f);
}

TEST_F(ControllerTest, MovesFreelyAndReportsGround) {
  EXPECT_EQ(controller->Move({0, 0, 1}), CollisionFlags::None);
  EXPECT_EQ(At(), Vector3(0, 0, 1));
  StaticBox("Floor", {0, -1, 0}, {10, 1, 10});  // top at y = -0.5
  controller->Move({0, -2, 0});
  EXPECT_TRUE(controller->IsGrounded());
  EXPECT_NEAR(At().y, -0.5f + 0.25f, 0.02f);
}

TEST_F(ControllerTest, DisabledControllerDoesNotMove) {
  controller->SetEnabled(false);
  EXPECT_EQ(controller->Move({1, 0, 0}), CollisionFlags::None);
  EXPECT_EQ(At(), Vector3(0, 0, 0));
}

TEST_F(ControllerTest, IsAColliderForCasts) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, 10, LayerMask::Everything(), hit));
  EXPECT_EQ(hit.Collider.Get(), controller);
  // The ray starts at z = -5 and meets the ball's surface at z = -0.25, a distance of 4.75.
  EXPECT_NEAR(hit.Distance, 4.75f, 1e-3f);
}

TEST_F(ControllerTest, IgnoresItsOwnBodyAndTriggers) {
  // This sphere is larger than the controller and encloses it, so the move would be blocked from
  // the start if its own colliders counted.
  controller->GetSceneObject().AddComponent<SphereCollider>().SetRadius(0.3f);
  controller->GetSceneObject().AddComponent<Rigidbody>().SetIsKinematic(true);
  StaticBox("Zone", {1, 0, 0}, {0.5f, 2, 2}).SetIsTrigger(true);
  controller->Move({1, 0, 0});
  EXPECT_NEAR(At().x, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace physics_test
