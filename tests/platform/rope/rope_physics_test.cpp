#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "rope_fixture.h"

namespace rope_test {
namespace {
using engine::Vector3;

// The same coupling with the physics layer's own bodies and colliders instead of the stand-ins.
class RopeWithPhysics : public RopeTest {
 protected:
  void SetUp() override {
    RopeTest::SetUp();
    engine::Physics::ResetSettings();
    GetScene().GetSystem<engine::RopeSystem>().SetContactSource(nullptr);  // the physics world's
    GetScene().GetSystem<engine::PhysicsWorld>();
  }

  engine::Rope& MakePhysicsRope(Vector3 root, Vector3 head, float mass, bool kinematic) {
    engine::SceneObject& holder = GetScene().CreateObject("Rope");
    engine::SceneObject& rootObject = holder.CreateChild("Root");
    rootObject.SetPosition(root);
    engine::SceneObject& headObject = GetScene().CreateObject("Head");
    headObject.SetPosition(head);
    headObject.AddComponent<engine::SphereCollider>();
    auto& body = headObject.AddComponent<engine::Rigidbody>();
    body.SetMass(mass);
    body.SetIsKinematic(kinematic);
    engine::Rope& rope = holder.AddComponent<engine::Rope>();
    rope.Root = &rootObject;
    rope.Head = &headObject;
    rope.Build();
    return rope;
  }
};

TEST_F(RopeWithPhysics, AHangingRigidbodySettlesAtTheRestLength) {
  engine::Rope& rope = MakePhysicsRope({0, 0, 0}, {0, -3, 0}, 5.0f, false);
  FixedSteps(150);
  EXPECT_NEAR(rope.Strain(), 1.0f, 0.02f);
  EXPECT_LT(rope.Head->GetComponent<engine::Rigidbody>()->Velocity().Magnitude(), 0.1f);
}

TEST_F(RopeWithPhysics, ReelingAgainstAKinematicBodyStretchesTheRope) {
  engine::Rope& rope = MakePhysicsRope({0, 0, 0}, {6.1f, 0, 0}, 1.0f, true);
  engine::RopeCursor& cursor = CursorOf(rope);
  while (rope.RestLength() > 3.0f) {
    cursor.ChangeLength(rope.RestLength() - 2.5f * 0.02f);
    FixedSteps(1);
  }
  EXPECT_GT(rope.Strain(), 1.7f);
  EXPECT_NEAR(Vector3::Distance(rope.Head->Position(), {6.1f, 0, 0}), 0.0f, 1e-4f);
}

TEST_F(RopeWithPhysics, ReelingInAFreeRigidbodyDragsIt) {
  engine::Rope& rope = MakePhysicsRope({0, 0, 0}, {0, -4, 0}, 1.0f, false);
  engine::RopeCursor& cursor = CursorOf(rope);
  FixedSteps(20);
  while (rope.RestLength() > 1.0f) {
    cursor.ChangeLength(rope.RestLength() - 2.0f * 0.02f);
    FixedSteps(1);
  }
  FixedSteps(25);
  EXPECT_NEAR(rope.Head->Position().y, -1.0f, 0.1f);
}

TEST_F(RopeWithPhysics, DrapesOverABoxCollider) {
  engine::SceneObject& box = GetScene().CreateObject("Box");
  box.SetPosition({0, -0.5f, 0});
  box.AddComponent<engine::BoxCollider>().SetSize({0.6f, 1, 1});
  engine::SceneObject& holder = GetScene().CreateObject("Rope");
  engine::Rope& rope = holder.AddComponent<engine::Rope>();
  rope.Path = {{-1, 0.3f, 0}, {1, 0.3f, 0}};
  ASSERT_TRUE(rope.Build());
  FixedSteps(100);
  const auto points = rope.Solver().Positions();
  EXPECT_NEAR(points[points.size() / 2].y, 0.04f, 0.03f);
}

}  // namespace
}  // namespace rope_test
