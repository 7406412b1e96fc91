#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using namespace engine;

class JointTest : public PhysicsTest {
 protected:
  // A kinematic anchor with a dynamic load hanging 1 m beside it.
  void Build() {
    anchor = &DynamicBox("Anchor", {0, 5, 0}, {0.2f, 0.2f, 0.2f});
    anchor->SetIsKinematic(true);
    load = &DynamicBox("Load", {1, 5, 0}, {0.2f, 0.2f, 0.2f}, 2.0f);
  }
  Rigidbody* anchor = nullptr;
  Rigidbody* load = nullptr;
};

TEST_F(JointTest, HingeKeepsTwoBodiesTogetherUnderGravityAndItsDestructionFreesThem) {
  Build();
  auto& hinge = anchor->GetSceneObject().AddComponent<HingeJoint>();
  hinge.SetAxis({0, 0, 1});
  hinge.SetConnectedBody(load);
  Steps(100);
  ASSERT_TRUE(hinge.IsFormed());
  // The load swings about the anchor (pivot at the anchor's centre), 1 m away.
  EXPECT_NEAR(
      Vector3::Distance(load->GetSceneObject().Position(), anchor->GetSceneObject().Position()),
      1.0f, 0.02f);
  EXPECT_LT(load->GetSceneObject().Position().y, 4.8f);
  Engine::Destroy(&hinge);
  Steps(150);
  EXPECT_FALSE(anchor->GetSceneObject().GetComponent<HingeJoint>());
  EXPECT_LT(load->GetSceneObject().Position().y, 0.0f) << "freed, the load falls";
}

TEST_F(JointTest, HingeWithoutConnectedBodyHoldsToTheWorld) {
  Rigidbody& body = DynamicBox("Door", {0, 2, 0}, {1, 0.2f, 0.2f});
  body.SetAngularDrag(5.0f);  // let the swing die out
  auto& hinge = body.GetSceneObject().AddComponent<HingeJoint>();
  hinge.SetAnchor({-0.5f, 0, 0});
  hinge.SetAxis({0, 0, 1});
  Steps(200);
  Vector3 pivot = body.GetSceneObject().TransformPoint({-0.5f, 0, 0});
  EXPECT_NEAR(Vector3::Distance(pivot, {-0.5f, 2, 0}), 0.0f, 0.02f);
  EXPECT_NEAR(body.GetSceneObject().Position().y, 1.5f, 0.05f)
      << "hangs straight down from the pivot";
}

TEST_F(JointTest, FixedJointHoldsTheRelativePose) {
  Build();
  load->GetSceneObject().SetRotation(Quaternion::Euler(0, 0, 30));
  auto& joint = load->GetSceneObject().AddComponent<FixedJoint>();
  joint.SetConnectedBody(anchor);
  Steps(1);
  Quaternion relative =
      Quaternion::Inverse(anchor->GetSceneObject().Rotation()) * load->GetSceneObject().Rotation();
  for (int i = 0; i < 100; ++i) {
    anchor->GetSceneObject().Translate({0.02f, 0, 0});
    Steps(1);
  }
  Vector3 offset = load->GetSceneObject().Position() - anchor->GetSceneObject().Position();
  EXPECT_NEAR(offset.x, 1.0f, 0.02f);
  EXPECT_NEAR(offset.y, 0.0f, 0.02f);
  Quaternion now =
      Quaternion::Inverse(anchor->GetSceneObject().Rotation()) * load->GetSceneObject().Rotation();
  EXPECT_LT(Quaternion::Angle(now, relative), 1.0f);
}

TEST_F(JointTest, AJointMadeAtTheEndOfACodeMoveFormsWithoutAnImpulse) {
  // A head moved onto a resting body by code (a catch move) and jointed to it in the same frame:
  // the move's velocity must not go through the joint into the body.
  Rigidbody& target = DynamicSphere("Target", {0, 0, 0}, 0.2f, 1.0f);
  Rigidbody& head = DynamicSphere("Head", {-1, 0, 0}, 0.2f, 1.0f);
  target.SetUseGravity(false);
  head.SetUseGravity(false);
  head.IgnoreCollisionWith(target);
  for (int i = 1; i <= 5; ++i) {
    head.GetSceneObject().SetPosition({-1.0f + 0.2f * static_cast<float>(i), 0, 0});
    if (i == 5) {
      target.GetSceneObject().AddComponent<FixedJoint>().SetConnectedBody(&head);
    }
    Steps(1);
  }
  Steps(5);
  EXPECT_LT(target.Velocity().Magnitude(), 0.05f);
  EXPECT_LT(head.Velocity().Magnitude(), 0.05f);
  EXPECT_LT(Vector3::Distance(head.GetSceneObject().Position(), {0, 0, 0}), 0.01f);
}

TEST_F(JointTest, JointsAddedAndDestroyedWhileRunningSurviveKinematicSwitches) {
  Build();
  auto& hinge = anchor->GetSceneObject().AddComponent<HingeJoint>();
  hinge.SetConnectedBody(load);
  Steps(10);
  // As a gate does on release: kinematic, destroy the joint, dynamic again.
  load->SetIsKinematic(true);
  Steps(5);
  load->SetIsKinematic(false);
  Steps(20);
  EXPECT_NEAR(
      Vector3::Distance(load->GetSceneObject().Position(), anchor->GetSceneObject().Position()),
      1.0f, 0.02f);
  Engine::Destroy(&hinge);
  auto& second = anchor->GetSceneObject().AddComponent<FixedJoint>();
  second.SetConnectedBody(load);
  Steps(20);
  EXPECT_TRUE(second.IsFormed());
}

TEST_F(JointTest, DestroyingTheConnectedBodyLeavesNoDanglingConstraint) {
  Build();
  auto& hinge = anchor->GetSceneObject().AddComponent<HingeJoint>();
  hinge.SetConnectedBody(load);
  Steps(5);
  Engine::Destroy(&load->GetSceneObject());
  Steps(20);  // under the sanitizer a dangling body would show here
  EXPECT_EQ(hinge.ConnectedBody(), nullptr);
}

TEST_F(JointTest, JointWithoutBodyWarnsAndDoesNothing) {
  SceneObject& o = Object("Plain", {0, 0, 0});
  auto& hinge = o.AddComponent<HingeJoint>();
  Steps(3);
  EXPECT_FALSE(hinge.IsFormed());
}

}  // namespace
}  // namespace physics_test
