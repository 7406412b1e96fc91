/*
 * Drives the attach components of loose stones and gates: when they may be pulled or caught, when
 * they freeze at rest, and what a release leaves behind. Each test builds its level between
 * BeginLevel and EndLevel, keeps the returned parts, then acts on the components directly or steps
 * frames so that physics and timed checks can run. Occupied collision points decide IsPullable,
 * while body speed and the free flag decide IsAttachable. Pullability also decides whether Detach
 * leaves the body kinematic, so the collision point tests and the release tests cover one chain.
 */
#include <gtest/gtest.h>

#include "tests/project/support/reel_fixture.h"

namespace reel_test {
namespace {

class AttachPoints : public ReelTest {};

// A missing manager and a manager without points are different cases: -1 makes the object not
// pullable, 0 leaves it pullable because nothing can be blocked.
struct PullableCase {
  const char* Name;
  int CollisionPoints;  // -1: no manager
  int Occupied;
  bool Pullable;
};

class AttachPointPullable : public ReelTest, public ::testing::WithParamInterface<PullableCase> {};

TEST_P(AttachPointPullable, FollowsTheManagersCollisionPoints) {
  const PullableCase c = GetParam();
  BeginLevel();
  auto stone = Level().AddLooseObject(
      {"Stone", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, 1, false, true, c.CollisionPoints});
  // The detector sits far from the stone, so a point becomes occupied only through the AddCollider
  // calls below and not through a physics contact.
  game::CollisionDetector& detector = Level().AddDetectorAt({10, 10, 10});
  EndLevel();
  // Fills points from the front. Occupied must not exceed the number of points, as the index is
  // unchecked; the rows with -1 or 0 points use 0 and skip the loop.
  for (int i = 0; i < c.Occupied; ++i) {
    stone.CollisionPoints[static_cast<std::size_t>(i)]->AddCollider(detector);
  }
  EXPECT_EQ(stone.Attach->IsPullable(), c.Pullable);
}

INSTANTIATE_TEST_SUITE_P(Cases, AttachPointPullable,
                         ::testing::Values(PullableCase{"NoManager", -1, 0, false},
                                           PullableCase{"NoPoints", 0, 0, true},
                                           PullableCase{"AllFree", 2, 0, true},
                                           PullableCase{"OneOccupied", 2, 1, false}),
                         [](const auto& p) { return std::string(p.param.Name); });

TEST_F(AttachPoints, ADetectorLyingOnACollisionPointIsFoundByItsTrigger) {
  BeginLevel();
  auto stone = Level().AddLooseObject({"Stone", {0, 0.25f, 0}});
  Level().AddDetectorAt(stone.CollisionPoints.front()->GetSceneObject().Position());
  EndLevel();
  // Here the contact has to come from the physics trigger, so frames must pass before the point
  // can know about it.
  StepFrames(3);
  EXPECT_FALSE(stone.CollisionPoints.front()->IsFree());
  EXPECT_FALSE(stone.Attach->IsPullable());
}

TEST_F(AttachPoints, ADetectorIsListedOnceAndTheEndOfEitherContactRemovesIt) {
  BeginLevel();
  auto stone = Level().AddLooseObject({"Stone", {0, 0.25f, 0}});
  game::CollisionDetector& detector = Level().AddDetectorAt({10, 10, 10});
  EndLevel();
  game::CollisionPoint& point = *stone.CollisionPoints.front();
  point.AddCollider(detector);
  // The repeated add must not be counted: if it were, the single RemoveCollider below would leave
  // an entry behind and the point would stay occupied.
  point.AddCollider(detector);
  EXPECT_FALSE(point.IsFree());
  point.RemoveCollider(detector);
  EXPECT_TRUE(point.IsFree());
  // Removing a detector that is no longer listed has to be harmless, since two contacts can end
  // one after the other.
  point.RemoveCollider(detector);
  EXPECT_TRUE(point.IsFree());
}

TEST_F(AttachPoints, ADestroyedDetectorBlocksNothing) {
  BeginLevel();
  auto stone = Level().AddLooseObject({"Stone", {0, 0.25f, 0}});
  game::CollisionDetector& detector = Level().AddDetectorAt({10, 10, 10});
  EndLevel();
  stone.CollisionPoints.front()->AddCollider(detector);
  // RemoveCollider is never called here, so the point has to stop counting the detector because of
  // its destruction alone.
  engine::Engine::Destroy(&detector.GetSceneObject());
  StepFrames(1);
  EXPECT_TRUE(stone.Attach->IsPullable());
}

TEST_F(AttachPoints, AttachableBelowFourTenthsAndOnlyWhenFree) {
  BeginLevel();
  auto stone = Level().AddLooseObject({"Stone", {0, 3, 0}, {0.5f, 0.5f, 0.5f}, 1, false, false});
  EndLevel();
  struct Row {
    float Speed;
    bool Free;
    bool Attachable;
  };
  // The speed limit is exclusive: 0.39 passes and 0.4 does not. The last row is at rest but not
  // free, which shows that the flag blocks by itself.
  for (Row row : {Row{0.0f, true, true}, Row{0.39f, true, true}, Row{0.4f, true, false},
                  Row{1.0f, true, false}, Row{0.0f, false, false}}) {
    // Both inputs are set anew for each row because the rows share one stone, and no frame runs
    // before the check that could change the speed.
    stone.Body->SetVelocity({row.Speed, 0, 0});
    stone.Attach->SetIsFree(row.Free);
    EXPECT_EQ(stone.Attach->IsAttachable(), row.Attachable)
        << "speed " << row.Speed << " free " << row.Free;
  }
}

TEST_F(AttachPoints, AStillObjectFreezesAtItsSecondSlowSample) {
  BeginLevel();
  auto stone = Level().AddLooseObject({"Stone", {0, 0.25f, 0}});
  EndLevel();  // the first sample is taken in the start frame
  // At 60 frames per second this is about 0.92 s, just short of the second sample; the 10 frames
  // below bring it to about 1.08 s, just past it.
  StepFrames(55);
  EXPECT_FALSE(stone.Body->IsKinematic()) << "one slow sample so far";
  StepFrames(10);
  EXPECT_TRUE(stone.Body->IsKinematic()) << "frozen one second after the first sample";
}

TEST_F(AttachPoints, AMovingObjectFreezesOnlyAfterTwoSlowSamplesInARow) {
  BeginLevel();
  auto stone = Level().AddLooseObject({"Stone", {0, 3, 0}, {0.5f, 0.5f, 0.5f}, 1, false, false});
  EndLevel();
  // Samples at about 0 s, 1 s, 2 s, 3 s: fast, fast, slow, slow.
  stone.Body->SetVelocity({0.5f, 0, 0});
  // About 1.67 s, so the sample near 1 s sees a speed of 0.5 and breaks any run of slow samples.
  StepFrames(100);
  stone.Body->SetVelocity({0, 0, 0});
  // 170 frames in total, about 2.83 s: the sample at 2 s is taken and the one at 3 s is still to
  // come. The next 60 frames pass it.
  StepFrames(70);
  EXPECT_FALSE(stone.Body->IsKinematic()) << "the sample at 2 s was the first slow one";
  StepFrames(60);
  EXPECT_TRUE(stone.Body->IsKinematic());
}

TEST_F(AttachPoints, AGatesSettleCheckEndsAtOnce) {
  BeginLevel();
  auto gate = Level().AddGate({"Gate", {0, 1, 0}});
  EndLevel();
  // Both bodies are released by hand, so a kinematic body later on can only be the work of the
  // attach component.
  gate.Point.Body->SetIsKinematic(false);
  gate.GateBody->SetIsKinematic(false);
  gate.Point.Body->SetUseGravity(false);
  // More than three seconds at rest, whereas a still loose object freezes after one.
  StepFrames(200);
  EXPECT_FALSE(gate.Point.Body->IsKinematic()) << "a gate never freezes itself";
  EXPECT_FALSE(gate.GateBody->IsKinematic());
  gate.Point.Attach->Fix();
  EXPECT_TRUE(gate.GateBody->IsKinematic()) << "Fix acts on the gate's own body";
  EXPECT_FALSE(gate.Point.Body->IsKinematic());
  gate.Point.Attach->DeFix();
  EXPECT_FALSE(gate.GateBody->IsKinematic());
}

TEST_F(AttachPoints, AGateHingesWithMassScaleAndReleasesBackToItsStartRotation) {
  BeginLevel();
  // The trailing -1 leaves the gate without a collision point manager, so it is not pullable and
  // Detach has to fix it.
  auto gate = Level().AddGate({"Gate", {0, 1, 0}, {0.5f, 0.5f, 0.5f}, 1, true, true, -1});
  auto rope = Level().AddRope({"Rope", {0, 5, 0}, {0, 2, 0}});
  EndLevel();
  game::GateAttach& point = *gate.Point.Attach;
  point.Attach(*rope.HeadBody);
  ASSERT_NE(point.Joint(), nullptr);
  EXPECT_FLOAT_EQ(point.Joint()->MassScale(), 0.6f);
  EXPECT_EQ(point.Joint()->Axis(), Vector3(0, 1, 0));
  // The full-turn range is stored on the joint but not enforced, as limits are switched off.
  EXPECT_FALSE(point.Joint()->UseLimits());
  EXPECT_FLOAT_EQ(point.Joint()->Limits().Min, -180.0f);
  EXPECT_FLOAT_EQ(point.Joint()->Limits().Max, 180.0f);
  EXPECT_FALSE(point.IsFree());
  // Turned away from the start rotation so that the release has something to undo.
  gate.Point.Object->SetEulerAngles({0, 60, 0});
  point.Detach();
  EXPECT_TRUE(point.IsFree());
  EXPECT_TRUE(gate.GateBody->IsKinematic())
      << "fixed for the release: without a manager it is not pullable";
  // The point is free and the gate fixed as soon as Detach returns; the joint's removal and the
  // turn back are only checked after these frames.
  StepFrames(40);
  EXPECT_EQ(point.Joint(), nullptr);
  EXPECT_NEAR(gate.Point.Object->EulerAngles().y, 0.0f, 0.5f)
      << "turned back to its start rotation";
  point.Detach();  // a second release destroys nothing and does not fail
  EXPECT_TRUE(point.IsFree());
}

TEST_F(AttachPoints, AReleasedBlockedObjectStaysKinematicAndAFreeOneDoesNot) {
  BeginLevel();
  auto free = Level().AddLooseObject({"Free", {2, 0.25f, 0}});
  auto blocked = Level().AddLooseObject({"Blocked", {-2, 0.25f, 0}});
  game::CollisionDetector& detector = Level().AddDetectorAt({10, 10, 10});
  auto rope = Level().AddRope({});
  EndLevel();
  blocked.CollisionPoints.front()->AddCollider(detector);
  for (auto* parts : {&free, &blocked}) {
    parts->Attach->Attach(*rope.HeadBody);
    // Clears the kinematic state on both objects, so what is checked after the loop comes from
    // Detach, which fixes the blocked one.
    parts->Attach->DeFix();
    parts->Attach->Detach();
  }
  EXPECT_FALSE(free.Body->IsKinematic());
  EXPECT_TRUE(blocked.Body->IsKinematic());
}

TEST_F(AttachPoints, AnObjectAboutToBeDraggedIsNotFrozenBeforeItsJoint) {
  BeginLevel();
  auto stone = Level().AddLooseObject({"Stone", {0, 3, 0}, {0.5f, 0.5f, 0.5f}, 1, false, false});
  EndLevel();
  // One slow sample taken; the next one, a second later, would freeze it.
  StepFrames(50);
  stone.Attach->DeFix();  // the rope's catch of a pullable object
  // 80 frames since the start, about 1.33 s, so the moment of the second slow sample has passed
  // without a freeze.
  StepFrames(30);
  EXPECT_FALSE(stone.Body->IsKinematic());
}

}  // namespace
}  // namespace reel_test
