/*
 * Tests that stretch a rope and check whether it breaks and what the pieces do afterwards. The
 * usual course is to build a rope between two points, switch tearing on with a resistance
 * multiplier, overstretch it by moving the head or reeling in, and run fixed steps before reading
 * the result. The checks then go by piece, where piece 0 holds the root end and piece 1 the head
 * end.
 */
#include <gtest/gtest.h>

#include "rope_fixture.h"

namespace rope_test {
namespace {
using engine::Vector3;

struct TearCase {
  const char* Name;
  bool Tearable;
  float Multiplier;
  float Stretch;  // head moved to this many rest lengths from the root
  std::size_t Pieces;
};

class RopeTearing : public RopeTest, public ::testing::WithParamInterface<TearCase> {};

TEST_P(RopeTearing, BreaksOnlyWhenOnAndOverstressed) {
  const TearCase c = GetParam();
  engine::Rope& rope = MakeRope({{0, 0, 0}, {3, 0, 0}, HeadKind::Pin});
  int torn = 0;
  rope.OnTorn.AddListener([&torn] { ++torn; });
  rope.Tearable = c.Tearable;
  rope.TearResistanceMultiplier = c.Multiplier;
  // The rest length is 3, so a stretch of 1.8 puts the pinned head at x = 5.4, 1.1 at 3.3, and
  // 0.95 at 2.85, which leaves the rope slack.
  rope.Head->SetPosition({3 * c.Stretch, 0, 0});
  FixedSteps(5);
  EXPECT_EQ(rope.PieceCount(), c.Pieces);
  // A tear into two pieces raises the event once, and the remaining steps must not break either
  // piece again.
  EXPECT_EQ(torn, c.Pieces > 1 ? 1 : 0);
  EXPECT_TRUE(AllFinite(rope));
}

// OnVeryResistant repeats the stretch of OnStretched, so only the multiplier can explain the
// different result.
INSTANTIATE_TEST_SUITE_P(Cases, RopeTearing,
                         ::testing::Values(TearCase{"Off", false, 1000, 1.8f, 1},
                                           TearCase{"OnStretched", true, 1000, 1.8f, 2},
                                           TearCase{"OnSlightlyStretched", true, 1000, 1.1f, 2},
                                           TearCase{"OnAtRest", true, 1000, 0.95f, 1},
                                           TearCase{"OnVeryResistant", true, 1e9f, 1.8f, 1}),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST_F(RopeTest, AHangingLoadDoesNotTearACutRope) {
  engine::Rope& rope = MakeRope({{0, 0, 0}, {0, -3, 0}, HeadKind::Body, 3.0f});
  rope.Tearable = true;
  rope.TearResistanceMultiplier = 1000;
  FixedSteps(100);
  EXPECT_EQ(rope.PieceCount(), 1u);
}

TEST_F(RopeTest, ReeledAgainstAHeldObjectItTearsOnceCut) {
  // What the game does: reel against a kinematic body until the strain passes 1.7, let the head
  // go, then switch tearing on at a multiplier of 1000.
  engine::Rope& rope = MakeRope({{0, 0, 0}, {6.1f, 0, 0}, HeadKind::Kinematic});
  engine::RopeCursor& cursor = CursorOf(rope);
  while (rope.Strain() <= 1.7f) {
    // Each pass takes 0.05 off the rest length and then steps, so the strain builds up gradually.
    cursor.ChangeLength(rope.RestLength() - 2.5f * 0.02f);
    FixedSteps(1);
  }
  HeadBody(rope)->Kinematic = false;
  rope.Tearable = true;
  rope.TearResistanceMultiplier = 1000;
  FixedSteps(1);
  ASSERT_EQ(rope.PieceCount(), 2u);
  // Both pieces are there to draw, laid at rest spacing, and nothing flies off.
  std::size_t drawn = 0;
  for (std::size_t piece = 0; piece < rope.PieceCount(); ++piece) {
    const auto points = rope.PiecePositions(piece);
    ASSERT_FALSE(points.empty());
    drawn += points.size();
  }
  // The sizes add up to the particle count, so the tear neither loses a particle nor draws one
  // twice.
  EXPECT_EQ(drawn, rope.ParticleCount());
  EXPECT_EQ(rope.PiecePositions(0).front(), Vector3(0, 0, 0));
  FixedSteps(1);
  EXPECT_LT(MaxSpeed(rope), 10.0f);
  FixedSteps(50);
  EXPECT_TRUE(AllFinite(rope));
}

TEST_F(RopeTest, BothPiecesGoOnSimulating) {
  engine::Rope& rope = MakeRope({{0, 0, 0}, {3, 0, 0}, HeadKind::Pin});
  rope.Tearable = true;
  rope.TearResistanceMultiplier = 1000;
  rope.Head->SetPosition({5, 0, 0});
  FixedSteps(1);
  ASSERT_EQ(rope.PieceCount(), 2u);
  // Tearing goes off again so that the next 100 steps cannot add a third piece.
  rope.Tearable = false;
  FixedSteps(100);
  // The root piece hangs from the root, the head piece from the head.
  const auto rootPiece = rope.PiecePositions(0);
  const auto headPiece = rope.PiecePositions(1);
  EXPECT_EQ(rootPiece.front(), Vector3(0, 0, 0));
  EXPECT_EQ(headPiece.back(), Vector3(5, 0, 0));
  EXPECT_LT(rootPiece.back().y, -0.02f);
  // A tear right beside the head leaves a single pinned particle there, which has nothing that
  // could sag.
  if (headPiece.size() > 1) {
    EXPECT_LT(headPiece.front().y, -0.02f);
  }
  EXPECT_NEAR(rope.CalculateLength(), rope.RestLength(), 0.02f * rope.RestLength());
}

TEST_F(RopeTest, ATornRopeStillReelsAtTheRoot) {
  engine::Rope& rope = MakeRope({{0, 0, 0}, {3, 0, 0}, HeadKind::Pin});
  rope.Tearable = true;
  rope.TearResistanceMultiplier = 1000;
  rope.Head->SetPosition({5, 0, 0});
  FixedSteps(1);
  ASSERT_EQ(rope.PieceCount(), 2u);
  // Measured after the tear, so the target is relative to whatever rest length the tear left.
  const float target = rope.RestLength() - 0.5f;
  EXPECT_TRUE(CursorOf(rope).ChangeLength(target));
  EXPECT_NEAR(rope.RestLength(), target, 1e-4f);
  FixedSteps(10);
  EXPECT_TRUE(AllFinite(rope));
}

}  // namespace
}  // namespace rope_test
