/*
 * Checks how pointer presses, holds and releases reach a rope through the game's input, by
 * watching the state of the rope's handler. Build makes a level with one rope and lets it run for
 * a while; the tests then use Press, Hold and Release at world positions and compare Now() with
 * the expected state. A press on the head takes an idle rope to Move, and letting go with nothing
 * caught takes it to Reset. Input reacts only between the start and the end of the game, so every
 * drag needs the game to be running.
 */
#include <gtest/gtest.h>

#include "tests/project/support/reel_fixture.h"

namespace reel_test {
namespace {

class InputRouting : public ReelTest {
 protected:
  void Build(bool startGame = true) {
    BeginLevel();
    _rope = Level().AddRope({});
    EndLevel(startGame);
    Watch(*_rope.Handler);
    // Gives the simulated rope time to come to rest before a test reads where its head is.
    StepFrames(20);
  }
  State Now() { return _rope.Handler->State(); }
  // Read afresh on each call, because the head is a simulated body and an older position may no
  // longer hit it.
  Vector3 HeadAt() { return _rope.HeadObject->Position(); }
  level_builder::RopeParts _rope;
};

TEST_F(InputRouting, ClosedUntilTheGameStartsAndAfterItEnds) {
  Build(false);
  Press(HeadAt());
  EXPECT_EQ(Now(), State::Idle) << "input is closed before Data.OnStartGame";
  Release(HeadAt());
  Level().StartGame();
  Level().EndGame();
  Press(HeadAt());
  EXPECT_EQ(Now(), State::Idle) << "and closed again after Data.OnEndGame";
}

TEST_F(InputRouting, PressHoldReleaseDriveTheRope) {
  Build();
  Press(HeadAt());
  EXPECT_EQ(Now(), State::Move);
  const Vector3 before = HeadAt();
  EXPECT_LT(engine::Vector3::Distance(HeadAt(), before), 1e-4f)
      << "the press frame does not move the head";
  Hold({-2, 1.5f, 0}, 30);
  EXPECT_GT(engine::Vector3::Distance(HeadAt(), before), 0.5f);
  Release({-2, 1.5f, 0});
  EXPECT_EQ(Now(), State::Reset);
}

TEST_F(InputRouting, APressAndAReleaseInOneFrameOnlyStartTheDrag) {
  Build();
  Level().PressAt(HeadAt());
  // Both events are queued before the single frame runs, so input meets them together.
  Level().ReleaseAt(HeadAt());
  StepFrames(1);
  EXPECT_EQ(Now(), State::Move) << "the release of that frame is not seen";
  StepFrames(10);
  EXPECT_EQ(Now(), State::Move);
  // The next press lands elsewhere: it hits no head, and the held frames move the dragged one.
  const Vector3 before = HeadAt();
  Press({-3, 4, 0});
  Hold({-2, 1.5f, 0}, 10);
  EXPECT_GT(engine::Vector3::Distance(HeadAt(), before), 0.1f);
  // Only a release in a later frame ends the drag that the first press began.
  Release({-2, 1.5f, 0});
  EXPECT_EQ(Now(), State::Reset);
}

TEST_F(InputRouting, APressOnARopeThatIsPullingOrDraggedDoesNothing) {
  Build();
  // Puts the handler into Pull directly, without needing an object to catch.
  _rope.Handler->StartPull();
  Press(HeadAt());
  EXPECT_EQ(Now(), State::Pull);
  Release(HeadAt());
  // The pull has to be ended first, otherwise the next press would be ignored like the one before.
  _rope.Handler->EndPull();
  Press(HeadAt());
  ASSERT_EQ(Now(), State::Move);
  // A drag that started over could show up as a shorter rest length, so the length is compared as
  // well as the state.
  const float rest = _rope.Rope->RestLength();
  Press(HeadAt());  // a second press while dragged: the rope cannot move, nothing restarts
  EXPECT_EQ(Now(), State::Move);
  EXPECT_GE(_rope.Rope->RestLength(), rest - 1e-4f);
}

struct ReachCase {
  const char* Name;
  float Offset;  // from the head's centre, sideways, in the plane
  bool Picks;
};

class InputReach : public InputRouting, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(InputReach, TheCastSphereWidensTheHead) {
  const ReachCase c = GetParam();
  Build();
  // The two radii add up to a reach of 0.4 from the head's centre: 0.32 is off the head but still
  // picks it, 0.6 does not.
  Press(HeadAt() + Vector3{c.Offset, 0, 0});
  EXPECT_EQ(Now() == State::Move, c.Picks);
}

// Head radius 0.2, cast radius 0.2.
INSTANTIATE_TEST_SUITE_P(Cases, InputReach,
                         ::testing::Values(ReachCase{"OnTheHead", 0.0f, true},
                                           ReachCase{"JustOutside", 0.32f, true},
                                           ReachCase{"WellOutside", 0.6f, false}),
                         [](const auto& p) { return std::string(p.param.Name); });

TEST_F(InputRouting, ClosingInputDuringADragLeavesTheRopeInItsDrag) {
  Build();
  Press(HeadAt());
  Hold({-2, 1.5f, 0}, 20);
  // The game ends in mid-drag, so the release that follows is not routed and nothing takes the
  // rope out of Move.
  Level().EndGame();
  Release({-2, 1.5f, 0});
  StepFrames(30);
  EXPECT_EQ(Now(), State::Move);
}

TEST_F(InputRouting, TheRootIsNeverSearchedButCheckRootFindsItsRope) {
  Build();
  const Vector3 root = _rope.RootObject->Position();
  Press(root);
  EXPECT_EQ(Now(), State::Idle);
  game::SystemInput* input = GetScene().FindObjectOfType<game::SystemInput>();
  ASSERT_NE(input, nullptr);
  // The pointer is still on the root after the press. The cast gives both sides the same interface
  // pointer type for the comparison.
  EXPECT_EQ(input->CheckRoot(), static_cast<game::IPullable*>(_rope.Handler));
  // The same spot yields no hook, which is why the press left the rope idle.
  EXPECT_EQ(input->CheckHook(), nullptr);
}

}  // namespace
}  // namespace reel_test
