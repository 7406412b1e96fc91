#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/rope/rigidbody_rope_body.h"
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
    GetScene().GetOrAddSystem<engine::RopeSystem>().SetContactSource(
        nullptr);  // the physics world's
    GetScene().GetOrAddSystem<engine::PhysicsWorld>();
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

class RopeReleasedHead : public RopeWithPhysics, public ::testing::WithParamInterface<bool> {};

TEST_P(RopeReleasedHead, TakesItsStretchBackGently) {
  // The player drags the head (a kinematic body) while a length control like the game's keeps
  // the rope a little stretched, then lets go: the stretch is still in the rope.
  const bool byMovePosition = GetParam();
  engine::Rope& rope = MakePhysicsRope({0, 0, 0}, {0, -2.3f, 0}, 1.0f, true);
  engine::RopeCursor& cursor = CursorOf(rope);
  auto& body = *rope.Head->GetComponent<engine::Rigidbody>();
  const Vector3 target{-3, -3.3f, 0};
  const float dt = 0.02f;
  for (int step = 0; step < 50; ++step) {
    const Vector3 place = Vector3::LerpUnclamped(rope.Head->Position(), target, 5.0f * dt);
    if (byMovePosition) {
      body.MovePosition(place);
    } else {
      rope.Head->SetPosition(place);
    }
    const float strain = rope.Strain();
    if (strain > 1.07f) {
      cursor.ChangeLength(rope.RestLength() + 3.0f * dt);
    } else if (strain < 1.05f && rope.RestLength() > 2.3f) {
      cursor.ChangeLength(std::max(2.3f, rope.RestLength() - dt));
    }
    FixedSteps(1);
  }
  ASSERT_NEAR(rope.Strain(), 1.06f, 0.015f);

  body.SetIsKinematic(false);
  float fastest = 0;
  float worstLate = 0;
  for (int step = 0; step < 50; ++step) {
    FixedSteps(1);
    fastest = std::max(fastest, body.Velocity().Magnitude());
    if (step >= 25) {
      worstLate = std::max(worstLate, std::fabs(rope.Strain() - 1.0f));
    }
  }
  EXPECT_LT(fastest, 10.0f);
  EXPECT_TRUE(AllFinite(rope));
  EXPECT_LT(worstLate, 0.02f);  // the stretch is gone and stays gone
  EXPECT_LT(MaxSpeed(rope), 10.0f);
}

INSTANTIATE_TEST_SUITE_P(Drags, RopeReleasedHead, ::testing::Values(true, false),
                         [](const auto& param) {
                           return std::string(param.param ? "MovePosition" : "Transform");
                         });

// A dynamic head moved out past the rope's reach: by code for a few steps (a catch move), or
// teleported once (its velocity kept). Either way the rope takes the stretch back gently, never
// with the jump as velocity.
class RopeStretchedByCode : public RopeWithPhysics, public ::testing::WithParamInterface<bool> {};

TEST_P(RopeStretchedByCode, IsTakenBackAtABoundedSpeed) {
  const bool moved = GetParam();
  engine::Rope& rope = MakePhysicsRope({0, 0, 0}, {0, -3, 0}, 1.0f, false);
  auto& body = *rope.Head->GetComponent<engine::Rigidbody>();
  FixedSteps(100);
  ASSERT_LT(body.Velocity().Magnitude(), 0.05f);
  if (moved) {
    for (int step = 1; step <= 6; ++step) {
      rope.Head->SetPosition(
          {0.1f * static_cast<float>(step), -3.0f - 0.1f * static_cast<float>(step), 0});
      FixedSteps(1);
      EXPECT_NEAR(rope.Head->Position().x, 0.1f * static_cast<float>(step), 1e-3f)
          << "a code move goes where it was sent";
    }
  } else {
    body.SetPosition({0.6f, -3.6f, 0});
  }
  float fastest = 0;
  for (int step = 0; step < 100; ++step) {
    FixedSteps(1);
    fastest = std::max(fastest, body.Velocity().Magnitude());
  }
  EXPECT_LT(fastest, 3.5f);
  EXPECT_NEAR(rope.Strain(), 1.0f, 0.02f);
  EXPECT_LT(MaxSpeed(rope), 10.0f);
}

INSTANTIATE_TEST_SUITE_P(Stretches, RopeStretchedByCode, ::testing::Values(true, false),
                         [](const auto& param) {
                           return std::string(param.param ? "CodeMove" : "Teleport");
                         });

class RopeHangingRigidbody : public RopeWithPhysics, public ::testing::WithParamInterface<float> {};

TEST_P(RopeHangingRigidbody, StaysWithinOnePercentOfItsRestLength) {
  engine::Rope& rope = MakePhysicsRope({0, 0, 0}, {0, -3, 0}, GetParam(), false);
  float worst = 0;
  for (int step = 0; step < 200; ++step) {
    FixedSteps(1);
    worst = std::max(worst, rope.Strain());
  }
  EXPECT_LE(worst, 1.01f);
}

INSTANTIATE_TEST_SUITE_P(Masses, RopeHangingRigidbody, ::testing::Values(0.5f, 5.0f, 50.0f),
                         [](const auto& param) {
                           return std::to_string(static_cast<int>(param.param * 10)) + "hg";
                         });

// A swinging load reeled in from 4 m to 1 m: shortening a pendulum feeds its swing, and the reel
// leaves it running when it stops. With the rope's load damping it comes to rest.
TEST_F(RopeWithPhysics, AReeledLoadComesToRestSoonAfterTheReelEnds) {
  auto reel = [this](float damping) {
    engine::Rope& rope = MakePhysicsRope({0, 0, 0}, {1.5f, -3.7f, 0}, 2.0f, false);
    rope.LoadDamping = damping;
    engine::RopeCursor& cursor = CursorOf(rope);
    FixedSteps(5);
    while (rope.RestLength() > 1.0f) {
      cursor.ChangeLength(rope.RestLength() - 3.0f * 0.02f);
      FixedSteps(1);
    }
    FixedSteps(100);  // two seconds
    const float speed = rope.Head->GetComponent<engine::Rigidbody>()->Velocity().Magnitude();
    rope.GetSceneObject().SetActive(false);
    rope.Head->SetActive(false);
    return speed;
  };
  EXPECT_LT(reel(3.0f), 0.3f);
  EXPECT_GT(reel(0.0f), 0.3f) << "without it the load swings on";
}

TEST_F(RopeWithPhysics, AJointsMassScalesWeighTheBodiesTheRopeFeelsThroughIt) {
  // A head of 1 kg hinged to a gate of 2 kg whose joint (on the gate) has MassScale 0.6: the rope
  // pulls the gate as the joint weighs it, 1 / 0.6 times as heavy.
  engine::SceneObject& head = GetScene().CreateObject("Head");
  head.AddComponent<engine::SphereCollider>();
  auto& headBody = head.AddComponent<engine::Rigidbody>();
  engine::SceneObject& gate = GetScene().CreateObject("Gate");
  gate.SetPosition({1, 0, 0});
  gate.AddComponent<engine::BoxCollider>();
  auto& gateBody = gate.AddComponent<engine::Rigidbody>();
  gateBody.SetMass(2.0f);
  auto& hinge = gate.AddComponent<engine::HingeJoint>();
  hinge.SetConnectedBody(&headBody);
  hinge.SetMassScale(0.6f);
  FixedSteps(1);
  ASSERT_TRUE(hinge.IsFormed());
  engine::Joint* joints[] = {&hinge};
  engine::RigidbodyRopeBody end;
  ASSERT_TRUE(end.Bind(head, joints));
  engine::RopeBodyState state;
  ASSERT_TRUE(end.ReadRopeBody(state));
  ASSERT_TRUE(state.HasJointed);
  EXPECT_NEAR(state.Jointed.InverseMass, 0.6f / 2.0f, 1e-5f);
  EXPECT_NEAR(state.Body.InverseMass, 1.0f, 1e-5f) << "ConnectedMassScale 1 leaves the head";
}

TEST_F(RopeWithPhysics, ReelingAHingedLidKeepsTheRopeTaut) {
  // The head is moved by code onto a lid's handle (the rope paid out behind it, as a catch does),
  // hinged to it, and reeled in. The lid, hinged to the world at its far end, gives only part of
  // each step's pull: the rest the rope takes back in full instead of letting the stretch the
  // move left stand as a slack rope with one long last segment.
  const Vector3 handle{2.5f, 1.33f, 0};
  engine::SceneObject& lid = GetScene().CreateObject("Lid");
  lid.SetPosition(handle);
  auto& box = lid.AddComponent<engine::BoxCollider>();
  box.SetSize({2.0f, 0.25f, 0.6f});
  box.SetCenter({-1.0f, 0, 0});
  auto& lidBody = lid.AddComponent<engine::Rigidbody>();
  lidBody.SetMass(2.0f);
  lidBody.SetIsKinematic(true);
  auto& toWorld = lid.AddComponent<engine::HingeJoint>();
  toWorld.SetAnchor({-2.0f, 0, 0});
  toWorld.SetAxis({0, 0, 1});
  const Vector3 from{2.0f, 1.9f, 0};
  engine::Rope& rope = MakePhysicsRope({-1.6f, 4.8f, 0}, from, 1.0f, false);
  rope.LoadDamping = 3.0f;
  rope.MaxReelSpeed = 4.5f;
  auto& headBody = *rope.Head->GetComponent<engine::Rigidbody>();
  headBody.IgnoreCollisionWith(lidBody);
  engine::RopeCursor& cursor = CursorOf(rope);
  for (int step = 1; step <= 5; ++step) {
    rope.Head->SetPosition(Vector3::Lerp(from, handle, static_cast<float>(step) / 5.0f));
    cursor.ChangeLength(std::max(rope.RestLength(), rope.CalculateLength() / 1.07f));
    FixedSteps(1);
  }
  auto& held = lid.AddComponent<engine::HingeJoint>();
  held.SetConnectedBody(&headBody);
  lidBody.SetIsKinematic(false);
  float peak = 0;
  while (rope.RestLength() > 2.3f) {
    const float factor = std::clamp(rope.Strain(), 0.5f, 2.0f);  // the game's strain-scaled reel
    cursor.ChangeLength(rope.RestLength() - 3.0f * 0.02f * factor);
    FixedSteps(1);
    peak = std::max(peak, rope.Strain());
  }
  EXPECT_LT(peak, 1.15f);
  EXPECT_GT(lid.Position().y, 2.0f) << "the reel opened the lid";
}

TEST_F(RopeWithPhysics, HoldsALoadYankedHardStepByStep) {
  // A hard pull (15 g on 5 kg) stretches the rope faster each step than a let-go stretch is
  // eased out; it is still the load's own pull, so the rope holds it at its length (less what
  // the force adds within the physics step, after the rope).
  engine::Rope& rope = MakePhysicsRope({0, 0, 0}, {0, -3, 0}, 5.0f, false);
  auto& body = *rope.Head->GetComponent<engine::Rigidbody>();
  FixedSteps(50);
  float peak = 0;
  for (int step = 0; step < 25; ++step) {
    body.AddForce({530.0f, -530.0f, 0});
    FixedSteps(1);
    peak = std::max(peak, rope.Strain());
  }
  EXPECT_LT(peak, 1.08f);
}

TEST_F(RopeWithPhysics, MaxReelSpeedOnlySlowsTakingRopeIn) {
  engine::Rope& rope = MakePhysicsRope({0, 0, 0}, {0, -4, 0}, 1.0f, false);
  rope.MaxReelSpeed = 2.0f;
  FixedSteps(1);
  const float start = rope.RestLength();
  EXPECT_FALSE(rope.SetRestLengthAt(start - 1.0f, 0.0f)) << "slowed";
  EXPECT_NEAR(rope.RestLength(), start - 2.0f * 0.02f, 1e-4f);
  EXPECT_TRUE(rope.SetRestLengthAt(start + 1.0f, 0.0f)) << "paying out is not limited";
  EXPECT_NEAR(rope.RestLength(), start + 1.0f, 1e-4f);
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
