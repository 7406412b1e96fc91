/*
 * Checks how the rope's rest length changes when the controller pays out, takes in, pulls or
 * resets. The fixture pins the head and poses the rope at a chosen rest length and strain; a test
 * then reads both, makes a call and compares the new length with one worked out from those
 * readings. The readings must come before the call, because the step size can depend on the strain
 * at that moment. The routines begun by StartResize and StartReset run on over later frames, so
 * several tests step frames to see them go on, stop or report.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "tests/project/support/reel_fixture.h"

namespace reel_test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A rope of rest length 3 from (0, 5, 0) whose head is pinned (kinematic) where a test puts it,
// so its strain is set by geometry.
class CursorController : public ReelTest {
 protected:
  void SetUp() override {
    ReelTest::SetUp();
    BeginLevel();
    _rope = Level().AddRope({});
    _rope.HeadBody->SetIsKinematic(true);
    EndLevel(false);
  }
  // Rest length `rest`, head pinned below the root where the measured strain is about `strain`.
  void Pose(float rest, float strain) {
    // The first guess takes strain as distance over rest length, and each pass then scales the
    // distance by wanted over measured strain. For rest 3.5 and strain 1.12 the head starts 3.92
    // below the root; a measured 1.10 would move it to 3.92 * 1.12 / 1.10 = 3.99.
    float distance = rest * strain;
    for (int i = 0; i < 8; ++i) {
      _rope.Cursor->ChangeLength(rest);
      _rope.HeadObject->SetPosition({0, 5 - distance, 0});
      StepFrames(10);
      distance *= strain / C().RopeStrain();
    }
    // Sets the exact rest length once more, so that a test starts from `rest` whatever the
    // settling frames did to it.
    _rope.Cursor->ChangeLength(rest);
  }
  game::RopeCursorController& C() { return *_rope.Controller; }
  level_builder::RopeParts _rope;
};

TEST_F(CursorController, RecordsTheStartLengthAtInit) {
  EXPECT_NEAR(C().StartRope(), 3.0f, 1e-3f);
  EXPECT_FLOAT_EQ(C().MinRope(), 1.0f);
  EXPECT_NEAR(C().RopeLenght(), 3.0f, 1e-3f);
}

struct ResizeCase {
  const char* Name;
  float Rest;
  float Strain;
  int Change;  // +1 pays out, -1 takes in, 0 unchanged
};

class CursorResize : public CursorController, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(CursorResize, FirstStepFollowsTheStrainBands) {
  const ResizeCase c = GetParam();
  Pose(c.Rest, c.Strain);
  const float rest = C().RopeLenght();
  const float strain = C().RopeStrain();
  // Picks out the between-the-bands case alone. The pose is only approximate, and outside 1.05 to
  // 1.07 an unchanged length would not be the right expectation. The other unchanged case rests at
  // the start length, where the floor decides and not the band.
  if (c.Change == 0 && c.Rest > 3.0f) {
    ASSERT_TRUE(strain > 1.05f && strain < 1.07f) << "posed at " << strain;
  }
  // The first step runs inside StartResize, so the length is read straight after it with no frame
  // stepped.
  C().StartResize();
  const float after = C().RopeLenght();
  if (c.Change > 0) {
    // Paying out scales with the strain: at 1.12 a step adds 5 * 1.12 / 60 = 0.093. At 2.5 the
    // factor is capped at 2, which adds 0.167.
    EXPECT_NEAR(after, rest + kDt * 5.0f * std::clamp(strain, 0.5f, 2.0f), 1e-3f)
        << "strain " << strain;
  } else if (c.Change < 0) {
    // Taking in ignores the strain and removes 2 / 60 = 0.033 a step. From 3.5 that gives 3.467,
    // but from 3.01 it would give 2.977, so the start length of 3 wins.
    EXPECT_NEAR(after, std::max(rest - kDt * 2.0f, C().StartRope()), 1e-3f) << "strain " << strain;
  } else {
    EXPECT_NEAR(after, rest, 1e-4f) << "strain " << strain;
  }
  EXPECT_GE(after, C().StartRope() - 1e-4f) << "a drag never takes the rope below its start length";
}

INSTANTIATE_TEST_SUITE_P(
    Bands, CursorResize,
    ::testing::Values(ResizeCase{"BetweenTheBandsUnchanged", 3.5f, 1.06f, 0},
                      ResizeCase{"TautPaysOut", 3.5f, 1.12f, 1},
                      ResizeCase{"VeryTautPaysOutAtTwiceTheSpeed", 3.0f, 2.5f, 1},
                      ResizeCase{"SlackTakesIn", 3.5f, 0.98f, -1},
                      ResizeCase{"SlackJustAboveStartStopsAtStart", 3.01f, 0.98f, -1},
                      ResizeCase{"SlackAtStartUnchanged", 3.0f, 0.98f, 0}),
    [](const auto& p) { return std::string(p.param.Name); });

TEST_F(CursorController, AHeldDragKeepsAStrainBetweenTheBandsUnchanged) {
  Pose(3.5f, 1.06f);
  C().StartResize();
  for (int i = 0; i < 30; ++i) {
    const float strain = C().RopeStrain();
    const float rest = C().RopeLenght();
    StepFrames(1);
    // The strain is sampled before the step and can drift during the 30 frames. The limits sit
    // 0.0005 inside the band, so a reading right at an edge is not held to the unchanged rule.
    if (strain > 1.0505f && strain < 1.0695f) {
      EXPECT_NEAR(C().RopeLenght(), rest, 1e-4f) << "strain " << strain;
    }
  }
}

struct PullCase {
  const char* Name;
  float Strain;
  bool Tear;
};

class CursorPull : public CursorController, public ::testing::WithParamInterface<PullCase> {};

TEST_P(CursorPull, ShortensByTheStrainScaledSpeed) {
  const PullCase c = GetParam();
  Pose(3.0f, c.Strain);
  const float rest = C().RopeLenght();
  const float strain = C().RopeStrain();
  C().Pull(c.Tear);
  // Tearing halves the speed. At strain 1 a step removes 0.05, or 0.025 when tearing; at 1.5 it
  // removes 0.075, and at 3 the factor stops at 2, giving 0.1.
  const float speed = c.Tear ? 1.5f : 3.0f;
  EXPECT_NEAR(C().RopeLenght(), rest - speed * kDt * std::clamp(strain, 0.5f, 2.0f), 1e-3f)
      << "strain " << strain;
}

INSTANTIATE_TEST_SUITE_P(Cases, CursorPull,
                         ::testing::Values(PullCase{"AtRest", 1.0f, false},
                                           PullCase{"AtRestTearHalves", 1.0f, true},
                                           PullCase{"Stretched", 1.5f, false},
                                           PullCase{"VeryStretchedCapsAtTwo", 3.0f, false}),
                         [](const auto& p) { return std::string(p.param.Name); });

TEST_F(CursorController, APullAtTheMinimumChangesNothing) {
  Pose(2.0f, 1.0f);
  C().Init(C().RopeLenght());  // the minimum is the rest length now
  const float rest = C().RopeLenght();
  C().Pull(false);
  EXPECT_FLOAT_EQ(C().RopeLenght(), rest);
}

TEST_F(CursorController, ATuningChangeTakesEffectAtTheNextStep) {
  Pose(3.0f, 1.0f);
  // Set after the level is built, so the test passes only if the controller reads the speed at the
  // step and does not keep a copy from its start. At strain 1 the step is then 0.1 and not 0.05.
  Level().Tuning().PullRopeSpeed = 6.0f;
  const float rest = C().RopeLenght();
  const float strain = C().RopeStrain();
  C().Pull(false);
  EXPECT_NEAR(rest - C().RopeLenght(), 6.0f * kDt * std::clamp(strain, 0.5f, 2.0f), 1e-3f);
}

TEST_F(CursorController, AResetAtTheStartLengthCompletesInsideTheCall) {
  int calls = 0;
  // Callers must be ready for the callback to run before StartReset returns, as there is nothing
  // to wind at the start length.
  C().StartReset([&calls] { ++calls; });
  EXPECT_EQ(calls, 1);
  C().StartReset({});  // an empty callback is allowed
}

TEST_F(CursorController, AResetWindsBackAndReportsOnce) {
  Pose(4.0f, 1.0f);
  int calls = 0;
  C().StartReset([&calls] { ++calls; });
  EXPECT_EQ(calls, 0);
  ASSERT_TRUE(StepUntil([&] { return calls > 0; }, 120));
  EXPECT_LE(C().RopeLenght(), C().StartRope());
  // The last step may carry the rope under its start length. One step is at most 10 * 2 / 60 =
  // 0.333, so with a start of 3 the reset ends between 2.667 and 3.
  EXPECT_GT(C().RopeLenght(), C().StartRope() - 10.0f * 2.0f * kDt);
  StepFrames(10);
  EXPECT_EQ(calls, 1);
}

TEST_F(CursorController, StartResizeDuringAResetAbandonsIt) {
  Pose(4.0f, 1.0f);
  int calls = 0;
  C().StartReset([&calls] { ++calls; });
  StepFrames(2);
  C().StartResize();
  // Long enough for the reset to have finished had it gone on: the test above allows the same 120
  // frames for a full one.
  StepFrames(120);
  EXPECT_EQ(calls, 0);
}

TEST_F(CursorController, StartPullStopsTheRoutineAndStartsNothing) {
  Pose(4.0f, 1.0f);
  C().StartReset({});
  StepFrames(2);
  C().StartPull();
  const float rest = C().RopeLenght();
  StepFrames(10);
  EXPECT_NEAR(C().RopeLenght(), rest, 1e-4f);
}

TEST_F(CursorController, CutSwitchesTearingOnAtAThousand) {
  C().Cut();
  EXPECT_TRUE(_rope.Rope->Tearable);
  EXPECT_FLOAT_EQ(_rope.Rope->TearResistanceMultiplier, 1000.0f);
}

}  // namespace
}  // namespace reel_test
