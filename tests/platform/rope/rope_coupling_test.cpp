#include <algorithm>

#include <gtest/gtest.h>

#include "rope_fixture.h"

namespace rope_test {
namespace {
using engine::Vector3;

class RopeHangingLoad : public RopeTest, public ::testing::WithParamInterface<float> {};

TEST_P(RopeHangingLoad, SettlesAtItsRestLength) {
  engine::Rope& rope = MakeRope({{0, 0, 0}, {0, -3, 0}, HeadKind::Body, GetParam()});
  FixedSteps(150);
  EXPECT_NEAR(rope.Strain(), 1.0f, 0.02f);
  EXPECT_NEAR(Vector3::Distance(HeadBody(rope)->GetTransform().Position(), {0, -3, 0}), 0.0f,
              0.06f);
  EXPECT_LT(HeadBody(rope)->Velocity.Magnitude(), 0.05f);
}

TEST_P(RopeHangingLoad, SwingsWithoutStretching) {
  engine::Rope& rope = MakeRope({{0, 0, 0}, {3, 0, 0}, HeadKind::Body, GetParam()});
  float worst = 0;
  float lowest = 0;
  for (int step = 0; step < 150; ++step) {
    FixedSteps(1);
    worst = std::max(worst, std::fabs(rope.Strain() - 1.0f));
    lowest = std::min(lowest, HeadBody(rope)->GetTransform().Position().y);
  }
  EXPECT_LT(worst, 0.02f);
  EXPECT_LT(lowest, -2.8f);  // it really swung down through the bottom
  EXPECT_TRUE(AllFinite(rope));
}

INSTANTIATE_TEST_SUITE_P(Masses, RopeHangingLoad, ::testing::Values(0.5f, 5.0f, 50.0f));

TEST_F(RopeTest, ABodyOnAFallingRopeFallsAtGravity) {
  // Rope and body fall together with nothing holding them: the rope must neither hold the body
  // back nor push it.
  RopeSetup setup{{0, 4, 0}, {2, 4, 0}, HeadKind::Body};
  setup.RootFree = true;
  engine::Rope& rope = MakeRope(setup);
  rope.Damping = 0;
  FakeBody& body = *HeadBody(rope);
  const int steps = 25;
  FixedSteps(steps);
  // Exactly the body's own path: the physics engine's step, 0.02 s at a time.
  const float fallen = 9.81f * 0.02f * 0.02f * steps * (steps + 1) / 2;
  EXPECT_NEAR(body.GetTransform().Position().y, 4 - fallen, 2e-3f);
  EXPECT_NEAR(body.Velocity.y, -9.81f * 0.02f * steps, 0.01f);
}

TEST_F(RopeTest, ReelingInAFreeBodyDragsItToTheRoot) {
  // A floating body (no weight, water drag) of 1 kg, 4 m out.
  RopeSetup setup{{0, 0, 0}, {4, 0, 0}, HeadKind::Body, 1.0f, false, 1.0f};
  engine::Rope& rope = MakeRope(setup);
  engine::RopeCursor& cursor = CursorOf(rope);
  FakeBody& body = *HeadBody(rope);
  float peak = 0;
  float previous = 4;
  while (rope.RestLength() > 1.0f) {
    cursor.ChangeLength(rope.RestLength() - 2.0f * 0.02f);
    FixedSteps(1);
    peak = std::max(peak, rope.Strain());
    const float distance = body.GetTransform().Position().Magnitude();
    EXPECT_LT(distance, previous + 1e-3f);  // always coming in
    previous = distance;
  }
  EXPECT_LT(previous, 1.05f);
  EXPECT_GT(previous, 0.5f);
  EXPECT_LT(peak, 1.2f);  // dragged, not over-stretched: the reel is felt over the substeps
}

TEST_F(RopeTest, ReelingInAHangingLoadLiftsIt) {
  engine::Rope& rope = MakeRope({{0, 0, 0}, {0, -4, 0}, HeadKind::Body, 2.0f});
  engine::RopeCursor& cursor = CursorOf(rope);
  FakeBody& body = *HeadBody(rope);
  FixedSteps(20);
  float peak = 0;
  while (rope.RestLength() > 1.0f) {
    cursor.ChangeLength(rope.RestLength() - 3.0f * 0.02f);
    FixedSteps(1);
    peak = std::max(peak, rope.Strain());
  }
  FixedSteps(25);
  EXPECT_NEAR(body.GetTransform().Position().y, -1.0f, 0.08f);
  EXPECT_LT(peak, 1.2f);
}

struct HeldCase {
  const char* Name;
  HeadKind Kind;
};

class RopeHeldHead : public RopeTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(RopeHeldHead, ReelingAgainstItStretchesByGeometryAndStaysStable) {
  const float distance = 6.1f;
  engine::Rope& rope = MakeRope({{0, 0, 0}, {distance, 0, 0}, GetParam().Kind, 2.0f});
  engine::RopeCursor& cursor = CursorOf(rope);
  while (rope.RestLength() > 1.0f) {
    cursor.ChangeLength(std::max(1.0f, rope.RestLength() - 2.5f * 0.02f));
    FixedSteps(1);
    ASSERT_TRUE(AllFinite(rope));
    ASSERT_TRUE(std::isfinite(rope.Strain()));
    if (rope.RestLength() < 0.55f * distance) {
      ASSERT_GT(rope.Strain(), 1.7f) << "rest " << rope.RestLength();
    }
  }
  FixedSteps(50);
  EXPECT_NEAR(rope.RestLength(), 1.0f, 1e-4f);
  EXPECT_GT(rope.Strain(), 5.5f);
  EXPECT_TRUE(AllFinite(rope));
  EXPECT_LT(MaxSpeed(rope), 50.0f);
  // The held end did not give.
  EXPECT_EQ(rope.Head->Position(), Vector3(distance, 0, 0));
  for (Vector3 p : rope.Solver().Positions()) {
    EXPECT_LT(p.Magnitude(), distance + 0.01f);
  }
}

INSTANTIATE_TEST_SUITE_P(Holds, RopeHeldHead,
                         ::testing::Values(HeldCase{"KinematicBody", HeadKind::Kinematic},
                                           HeldCase{"Transform", HeadKind::Pin}),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST_F(RopeTest, AKinematicHeadMovesWithItsBodyAndIsNotPushed) {
  engine::Rope& rope = MakeRope({{0, 0, 0}, {2, 0, 0}, HeadKind::Kinematic});
  FakeBody& body = *HeadBody(rope);
  for (int step = 0; step < 20; ++step) {
    rope.Head->SetPosition({2, -0.05f * static_cast<float>(step), 0});
    FixedSteps(1);
    EXPECT_EQ(rope.Solver().Positions().back(), rope.Head->Position());
  }
  EXPECT_EQ(body.Velocity, Vector3::Zero());
}

TEST_F(RopeTest, AHeadIsHeldByTheBodyItHasNowNotTheOneItHadBefore) {
  // The end's body is looked up again after every change of the tree: one added to a pinned
  // head swings on the rope; once it is destroyed the head holds as a pin where it is.
  engine::Rope& rope = MakeRope({{0, 0, 0}, {3, 0, 0}, HeadKind::Pin});
  engine::SceneObject& head = *rope.Head;  // the root is at the origin
  FixedSteps(10);
  EXPECT_NEAR(head.Position().y, 0.0f, 1e-5f);

  head.AddComponent<FakeBody>();
  FixedSteps(50);
  const engine::Vector3 swung = head.Position();
  EXPECT_LT(swung.y, -1.0f);
  EXPECT_LT(swung.Magnitude(), 3.1f);  // on the rope, not falling free

  engine::Engine::Destroy(head.GetComponent<FakeBody>());
  FixedSteps(1);  // the body goes at the frame's end
  EXPECT_EQ(head.GetComponent<FakeBody>(), nullptr);
  const engine::Vector3 left = head.Position();
  FixedSteps(50);
  EXPECT_LT(Vector3::Distance(head.Position(), left), 1e-4f);  // nothing moves it any more
  EXPECT_TRUE(AllFinite(rope));
  EXPECT_NEAR(Vector3::Distance(rope.Solver().Positions().back(), head.Position()), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace rope_test
