/*
 * Checks that a cursor brings a rope to the rest length asked for, adding or removing particles so
 * that segment rests stay near the 0.1 m resolution. The tests build a rope with MakeRope, drive
 * it through CursorOf, then read the length from the rope and the segments from its solver. Fixed
 * steps in between show that simulating does not undo the change.
 */
#include <gtest/gtest.h>

#include "rope_fixture.h"

namespace rope_test {
namespace {
using engine::Vector3;

void ExpectSegmentsInBand(const engine::Rope& rope) {
  const auto& solver = rope.Solver();
  // Writing the bound as i + 1 < count keeps an empty rope out of the loop; count - 1 would wrap
  // around for an unsigned zero.
  for (std::size_t i = 0; i + 1 < solver.ParticleCount(); ++i) {
    if (solver.HasSegment(i)) {
      EXPECT_GE(solver.SegmentRest(i), 0.05f - 1e-6f) << "segment " << i;
      EXPECT_LE(solver.SegmentRest(i), 0.15f + 1e-6f) << "segment " << i;
    }
  }
}

struct LengthCase {
  float Start;
  float Target;
  float Fraction;
};

class RopeCursorChange : public RopeTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(RopeCursorChange, ReachesTheRequestedRestLengthWithinTheBand) {
  const LengthCase c = GetParam();
  engine::Rope& rope = MakeRope({{0, 0, 0}, {c.Start, 0, 0}, HeadKind::Pin});
  engine::RopeCursor& cursor = CursorOf(rope);
  cursor.Fraction = c.Fraction;
  const std::size_t before = rope.ParticleCount();

  EXPECT_TRUE(cursor.ChangeLength(c.Target));
  EXPECT_NEAR(rope.RestLength(), c.Target, 1e-4f);
  // A change of less than 0.1 m may be taken up by resizing segments, so 3 to 3.04 and 3 to 2.97
  // make no claim about the particle count.
  if (c.Target > c.Start + 0.1f) {
    EXPECT_GT(rope.ParticleCount(), before);
  } else if (c.Target < c.Start - 0.1f) {
    EXPECT_LT(rope.ParticleCount(), before);
  }
  // About one particle per resolution, whatever the path taken to get there.
  EXPECT_NEAR(static_cast<float>(rope.ParticleCount() - 1), c.Target / 0.1f, 2.0f);
  ExpectSegmentsInBand(rope);
  FixedSteps(2);
  EXPECT_NEAR(rope.RestLength(), c.Target, 1e-4f);
  EXPECT_TRUE(AllFinite(rope));
}

INSTANTIATE_TEST_SUITE_P(UpAndDown, RopeCursorChange,
                         ::testing::Values(LengthCase{3, 4.37f, 0}, LengthCase{3, 10, 0},
                                           LengthCase{3, 1.23f, 0}, LengthCase{3, 0.5f, 0},
                                           LengthCase{3, 3.04f, 0}, LengthCase{3, 2.97f, 0},
                                           LengthCase{3, 4.5f, 0.5f}, LengthCase{3, 1.5f, 0.5f},
                                           LengthCase{3, 4.5f, 1}, LengthCase{3, 1.5f, 1}));

TEST_F(RopeTest, FrameByFrameReelingKeepsTheLengthExactAndTheBand) {
  engine::Rope& rope = MakeRope({{0, 0, 0}, {3, 0, 0}, HeadKind::Free});
  engine::RopeCursor& cursor = CursorOf(rope);
  float target = rope.RestLength();
  for (int frame = 0; frame < 300; ++frame) {
    // 150 frames at 0.013 m take the target from about 3 to 4.95 m, and 150 at 0.021 m bring it
    // down to 1.8 m.
    target += frame < 150 ? 0.013f : -0.021f;  // pay out, then take in past the start
    ASSERT_TRUE(cursor.ChangeLength(target));
    ASSERT_NEAR(rope.RestLength(), target, 1e-3f);
    FixedSteps(1);
  }
  ExpectSegmentsInBand(rope);
  EXPECT_TRUE(AllFinite(rope));
}

TEST_F(RopeTest, CannotGoShorterThanOneShortestSegment) {
  engine::Rope& rope = MakeRope({{0, 0, 0}, {1, 0, 0}, HeadKind::Pin});
  // The request is below the 0.05 m minimum, so the rope stops at one segment with two particles
  // and the call reports false. NaN is refused too and leaves the length alone.
  EXPECT_FALSE(CursorOf(rope).ChangeLength(0.01f));
  EXPECT_EQ(rope.ParticleCount(), 2u);
  EXPECT_NEAR(rope.RestLength(), 0.05f, 1e-5f);
  EXPECT_FALSE(CursorOf(rope).ChangeLength(std::nanf("")));
  EXPECT_NEAR(rope.RestLength(), 0.05f, 1e-5f);
}

TEST_F(RopeTest, ACursorWithoutARopeDoesNothing) {
  engine::RopeCursor& cursor = GetScene().CreateObject("Lonely").AddComponent<engine::RopeCursor>();
  EXPECT_FALSE(cursor.ChangeLength(2.0f));
}

TEST_F(RopeTest, ARestLengthChangeIsEasedInOverTheNextStep) {
  // A rope held at both ends 2 m apart; asking for 1.5 m must not close the gap at once: the
  // particles near the cursor move a little per substep instead of jumping.
  engine::Rope& rope = MakeRope({{0, 0, 0}, {2, 0, 0}, HeadKind::Free});
  FixedSteps(1);
  ASSERT_TRUE(CursorOf(rope).ChangeLength(1.5f));
  FixedSteps(1);
  EXPECT_LT(MaxSpeed(rope), 30.0f);
  EXPECT_TRUE(AllFinite(rope));
}

}  // namespace
}  // namespace rope_test
