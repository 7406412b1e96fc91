// Levels with more than one rope, and a hook catching a gate through the rope handler.
#include <gtest/gtest.h>

#include "project/attachments/gate_attach.h"
#include "tests/project/support/reel_fixture.h"

namespace reel_test {
namespace {

// Two mirrored ropes whose roots are 4 apart, each with a loose stone 1.5 further out on its own
// side. Build lets the level settle for 30 frames, so the heads hang still before a test reads
// their positions.
class TwoRopes : public ReelTest {
 protected:
  void Build() {
    BeginLevel();
    _left = Level().AddRope({"Left", {-2, 5, 0}, {-2, 2, 0}});
    _right = Level().AddRope({"Right", {2, 5, 0}, {2, 2, 0}});
    _leftStone = Level().AddLooseObject({"LeftStone", {-3.5f, 0.25f, 0}});
    _rightStone = Level().AddLooseObject({"RightStone", {3.5f, 0.25f, 0}});
    EndLevel();
    StepFrames(30);
  }
  level_builder::RopeParts _left, _right;
  level_builder::PointParts<game::ObjectAttach> _leftStone, _rightStone;
};

TEST_F(TwoRopes, EachRopeAnswersOnlyAPressOnItsOwnHead) {
  Build();
  const Vector3 rightHead = _right.HeadObject->Position();
  Press(_left.HeadObject->Position());
  EXPECT_EQ(_left.Handler->State(), State::Move);
  EXPECT_EQ(_right.Handler->State(), State::Idle);
  // This spot is 0.55 above the left stone's centre, which puts the stone in reach of the head at
  // the release.
  Hold({-3.5f, 0.8f, 0}, 90);
  EXPECT_LT(Vector3::Distance(_right.HeadObject->Position(), rightHead), 0.05f)
      << "the other head stays where it hung";
  Release({-3.5f, 0.8f, 0});
  EXPECT_EQ(_left.Handler->State(), State::Pull);
  EXPECT_EQ(_left.Handler->ActiveAttach(), _leftStone.Attach);

  // While the left rope reels, the right one is dragged and catches its own stone.
  DragAndRelease(_right, {3.5f, 0.8f, 0}, 60);
  EXPECT_EQ(_right.Handler->ActiveAttach(), _rightStone.Attach);
  // Both ropes report to the same journal, so two entries mean one catch each.
  ASSERT_EQ(Journal()->Attaches.size(), 2u);
  ASSERT_TRUE(StepUntil(
      [&] {
        return _left.Handler->State() == State::Attached &&
               _right.Handler->State() == State::Attached;
      },
      900));
  // With the roots 4 apart, a stone less than 2 from one root cannot be that near the other, so
  // this also shows that each stone went to its own rope.
  EXPECT_LT(Vector3::Distance(_leftStone.Object->Position(), _left.RootObject->Position()), 2.0f);
  EXPECT_LT(Vector3::Distance(_rightStone.Object->Position(), _right.RootObject->Position()), 2.0f);
  EXPECT_FALSE(_leftStone.Attach->IsFree());
  EXPECT_FALSE(_rightStone.Attach->IsFree());
}

TEST_F(TwoRopes, ATakenPointIsNotCaughtBySecondRope) {
  Build();
  DragAndRelease(_left, {-3.5f, 0.8f, 0});
  ASSERT_EQ(_left.Handler->ActiveAttach(), _leftStone.Attach);
  // The right head is dropped on the stone the left rope holds: nothing to catch there.
  DragAndRelease(_right, _leftStone.Object->Position() + Vector3{0, 0.55f, 0}, 60);
  // The drop is again 0.55 from the stone, a distance at which a free one is caught. Being taken
  // is what rules it out, and the rope resets as if nothing were there.
  EXPECT_EQ(_right.Handler->State(), State::Reset);
  EXPECT_EQ(Journal()->Attaches.size(), 1u);
  EXPECT_EQ(_left.Handler->ActiveAttach(), _leftStone.Attach);
}

class GateCatch : public ReelTest {};

TEST_F(GateCatch, AHookCatchesAGateThroughItsHandlerAndTheReleaseTurnsTheGateBack) {
  BeginLevel();
  auto rope = Level().AddRope({"Rope", {0, 5, 0}, {0, 2, 0}});
  auto gate = Level().AddGate({"Gate", {2, 1, 0}, {0.5f, 0.5f, 0.5f}, 1, true, false, 1});
  EndLevel();
  StepFrames(30);
  // Taken after the level has settled, as the reference the gate must return to.
  const Vector3 startRotation = gate.Point.Object->EulerAngles();
  DragAndRelease(rope, {2, 1.5f, 0});
  ASSERT_EQ(Journal()->Attaches.size(), 1u);
  EXPECT_EQ(Journal()->Attaches.front().Type, Data::AttachPointType::Hook);
  EXPECT_EQ(rope.Handler->ActiveAttach(), gate.Point.Attach);
  EXPECT_EQ(rope.Handler->State(), State::Pull);
  // The catch move lasts 0.1 s, 6 frames at 60 a second, and the hinge is made only after it. Ten
  // frames cover both.
  StepFrames(10);
  ASSERT_NE(gate.Point.Attach->Joint(), nullptr) << "a hinge forms after the catch move";
  EXPECT_EQ(gate.Point.Attach->Joint()->ConnectedBody(), rope.HeadBody);
  EXPECT_FALSE(gate.Point.Attach->IsFree());
  ASSERT_TRUE(StepUntil([&] { return rope.Handler->State() == State::Attached; }, 600));
  EXPECT_TRUE(Journal()->Finishes.empty()) << "a pullable gate is reeled, not torn against";

  // Turning the gate by hand gives the release something to undo, whatever the reel did to it.
  gate.Point.Object->SetEulerAngles(startRotation + Vector3{0, 60, 0});  // swung open
  Press(rope.HeadObject->Position());
  EXPECT_EQ(rope.Handler->State(), State::Move);
  // The gate is free as soon as the press is handled. The joint's removal and the turn back are
  // looked at only after 40 frames.
  EXPECT_TRUE(gate.Point.Attach->IsFree());
  StepFrames(40);
  EXPECT_EQ(gate.Point.Attach->Joint(), nullptr);
  EXPECT_NEAR(gate.Point.Object->EulerAngles().y, startRotation.y, 0.5f)
      << "the gate turned back to where it started";
}

}  // namespace
}  // namespace reel_test
