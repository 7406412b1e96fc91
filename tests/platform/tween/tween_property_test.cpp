/*
 * Checks which values tweens write: rotations along the shortest way, world and local targets
 * under moved, turned or scaled parents, and the ease curves. Position, rotation and scale are
 * separate channels that can run together on one object. A new tween on a busy channel replaces
 * the running one, and the replaced one never completes.
 */
#include <ostream>

#include <gtest/gtest.h>

#include "tween_fixture.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using tween_test::ExpectNear;
using tween_test::ExpectSameRotation;
using tween_test::TweenTest;

struct TurnCase {
  Vector3 From;
  Vector3 To;
  float ShortestTurn;  // degrees
};

// GoogleTest finds this overload by argument type and uses it to print the parameter in readable
// form.
void PrintTo(const TurnCase& c, std::ostream* os) {
  *os << c.From.ToString() << " to " << c.To.ToString();
}

class TweenTurn : public TweenTest, public testing::WithParamInterface<TurnCase> {};

// Sums the rotation of every frame: a tween that goes the long way round turns more in total.
TEST_P(TweenTurn, LocalRotationTurnsTheShortestWay) {
  const TurnCase c = GetParam();
  engine::SceneObject& o = Make();
  o.SetLocalEulerAngles(c.From);
  engine::Tweens::LocalRotate(o, c.To, 1.0f).SetEase(engine::Ease::Linear);
  float turned = 0;
  Quaternion previous = o.LocalRotation();
  // Fifty steps of 0.02 s cover the whole second. From 350 to 10 degrees each step turns 0.4,
  // which adds up to 20; the long way round would add up to 340, though both end in the same
  // rotation.
  for (int i = 0; i < 50; ++i) {
    GetEngine().Step(0.02f);
    turned += Quaternion::Angle(previous, o.LocalRotation());
    previous = o.LocalRotation();
  }
  EXPECT_NEAR(turned, c.ShortestTurn, 0.1f);
  ExpectSameRotation(o.LocalRotation(), Quaternion::Euler(c.To));
}

// The expected turn is the smallest angle between both ends: 0 to 270 is 90 backwards, and -720 is
// two full turns, which leaves nothing to turn.
INSTANTIATE_TEST_SUITE_P(
    Angles, TweenTurn,
    testing::Values(TurnCase{{0, 350, 0}, {0, 10, 0}, 20}, TurnCase{{0, 10, 0}, {0, 350, 0}, 20},
                    TurnCase{{0, 0, 0}, {0, 270, 0}, 90}, TurnCase{{0, 0, 350}, {0, 0, 10}, 20},
                    TurnCase{{0, 0, 0}, {0, -720, 0}, 0}, TurnCase{{0, 90, 0}, {0, 90, 0}, 0}));

TEST_F(TweenTest, From350To10PassesThroughZeroAtHalfTime) {
  engine::SceneObject& o = Make();
  o.SetLocalEulerAngles({0, 350, 0});
  engine::Tweens::LocalRotate(o, {0, 10, 0}, 1.0f).SetEase(engine::Ease::Linear);
  // Half of the 20 degree turn starting at 350 ends at 360, which is no rotation at all.
  StepFrames(2, 0.25f);
  ExpectSameRotation(o.LocalRotation(), Quaternion::Identity());
}

TEST_F(TweenTest, WorldRotationReachesTheWorldTargetUnderARotatedParent) {
  engine::SceneObject& parent = Make("Parent");
  parent.SetLocalEulerAngles({0, 90, 0});
  engine::SceneObject& child = parent.CreateChild("Child");
  engine::Tweens::Rotate(child, {0, 45, 0}, 0.5f);
  StepFrames(2, 0.25f);
  ExpectSameRotation(child.Rotation(), Quaternion::Euler(0, 45, 0));
  // The parent already adds 90 degrees, so a world angle of 45 needs a local angle of 45 - 90 =
  // -45.
  ExpectSameRotation(child.LocalRotation(), Quaternion::Euler(0, -45, 0));
}

TEST_F(TweenTest, WorldMoveReachesTheWorldTargetUnderAMovedScaledParent) {
  engine::SceneObject& parent = Make("Parent");
  parent.SetLocalPosition({1, 0, 0});
  parent.SetLocalScale({2, 2, 2});
  engine::SceneObject& child = parent.CreateChild("Child");
  engine::Tweens::Move(child, {5, 1, 0}, 0.5f);
  StepFrames(2, 0.25f);
  ExpectNear(child.Position(), {5, 1, 0});
  // The world target is converted through the parent: (5 - 1) / 2 = 2 for x and 1 / 2 = 0.5 for y.
  ExpectNear(child.LocalPosition(), {2, 0.5f, 0});
}

TEST_F(TweenTest, LocalMoveAndScaleWorkInTheParentsSpace) {
  engine::SceneObject& parent = Make("Parent");
  parent.SetLocalPosition({10, 0, 0});
  engine::SceneObject& child = parent.CreateChild("Child");
  engine::Tweens::LocalMove(child, {0, 2, 0}, 0.5f);
  engine::Tweens::Scale(child, {3, 1, 0.5f}, 0.5f);
  StepFrames(2, 0.25f);
  // Local values are written directly and compared exactly. The world position passes through the
  // parent's offset of 10, so it gets a tolerance.
  EXPECT_EQ(child.LocalPosition(), Vector3(0, 2, 0));
  ExpectNear(child.Position(), {10, 2, 0});
  EXPECT_EQ(child.LocalScale(), Vector3(3, 1, 0.5f));
}

TEST_F(TweenTest, InactiveTargetsKeepTweening) {
  engine::SceneObject& o = Make();
  // Deactivating the object must not pause or end its tween; the callback still runs on time.
  o.SetActive(false);
  bool done = false;
  engine::Tweens::Move(o, {1, 0, 0}, 0.5f).OnComplete([&] { done = true; });
  StepFrames(2, 0.25f);
  EXPECT_TRUE(done);
  EXPECT_EQ(o.Position(), Vector3(1, 0, 0));
}

TEST_F(TweenTest, ANewTweenOnTheSameChannelReplacesTheRunningOne) {
  engine::SceneObject& o = Make();
  bool firstDone = false;
  engine::Tween first =
      engine::Tweens::Move(o, {5, 0, 0}, 1.0f).OnComplete([&] { firstDone = true; });
  StepFrames(1, 0.25f);
  // World and local moves share the position channel, so this ends the first tween at once and
  // without its callback. The frames that follow would have been enough for the first to finish.
  engine::Tween second = engine::Tweens::LocalMove(o, {0, 2, 0}, 0.5f);
  EXPECT_FALSE(first.IsActive());
  StepFrames(4, 0.25f);
  EXPECT_FALSE(firstDone);
  EXPECT_EQ(o.LocalPosition(), Vector3(0, 2, 0));
}

TEST_F(TweenTest, TweensOfDifferentChannelsRunTogether) {
  engine::SceneObject& o = Make();
  engine::Tween move = engine::Tweens::Move(o, {1, 0, 0}, 0.5f);
  engine::Tween turn = engine::Tweens::Rotate(o, {0, 90, 0}, 0.5f);
  engine::Tween grow = engine::Tweens::Scale(o, {2, 2, 2}, 0.5f);
  EXPECT_TRUE(move.IsActive() && turn.IsActive() && grow.IsActive());
  StepFrames(2, 0.25f);
  EXPECT_EQ(o.Position(), Vector3(1, 0, 0));
  ExpectSameRotation(o.Rotation(), Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(o.LocalScale(), Vector3(2, 2, 2));
}

TEST_F(TweenTest, EaseCurvesMapTheEndsExactlyAndRiseMonotonically) {
  for (engine::Ease ease : {engine::Ease::OutQuad, engine::Ease::Linear, engine::Ease::InQuad,
                            engine::Ease::InOutQuad}) {
    EXPECT_EQ(engine::EvaluateEase(ease, 0.0f), 0.0f);
    EXPECT_EQ(engine::EvaluateEase(ease, 1.0f), 1.0f);
    // Progress outside 0 to 1 is clamped, so a frame that overshoots the duration cannot push a
    // value past its target.
    EXPECT_EQ(engine::EvaluateEase(ease, -3.0f), 0.0f);
    EXPECT_EQ(engine::EvaluateEase(ease, 4.0f), 1.0f);
    float previous = 0;
    for (int i = 1; i <= 100; ++i) {
      float value = engine::EvaluateEase(ease, static_cast<float>(i) / 100.0f);
      EXPECT_GE(value, previous);
      previous = value;
    }
  }
  // Worked out by hand: 1 - (1 - 0.5)² = 0.75, then 0.5² = 0.25, and 2 · 0.25² = 0.125 for the
  // first half of the combined curve.
  EXPECT_FLOAT_EQ(engine::EvaluateEase(engine::Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(engine::EvaluateEase(engine::Ease::InQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(engine::EvaluateEase(engine::Ease::InOutQuad, 0.25f), 0.125f);
}

}  // namespace
