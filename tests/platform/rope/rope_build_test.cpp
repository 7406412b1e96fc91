/*
 * Checks the particles, lengths and pieces of a newly built rope, and how its pinned ends follow
 * their objects. The ropes come from the fixture's MakeRope or are put together by hand;
 * FixedSteps then advances the simulation, and the results are read from the rope and its solver.
 */
#include <gtest/gtest.h>

#include "rope_fixture.h"

namespace rope_test {
namespace {
using engine::Vector3;

struct BuildCase {
  float Length;
  std::size_t Particles;
};

class RopeBuild : public RopeTest, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(RopeBuild, LaysParticlesAtTheResolutionAlongThePath) {
  const BuildCase c = GetParam();
  engine::Rope& rope = MakeRope({{0, 0, 0}, {c.Length, 0, 0}, HeadKind::Pin});
  EXPECT_EQ(rope.ParticleCount(), c.Particles);
  EXPECT_NEAR(rope.RestLength(), c.Length, 1e-4f);
  EXPECT_NEAR(rope.CalculateLength(), c.Length, 1e-4f);
  EXPECT_NEAR(rope.Strain(), 1.0f, 1e-4f);
  const auto& solver = rope.Solver();
  // A length below 0.05 is a single segment shorter than the lower bound, so it is left out. There
  // is one segment fewer than there are particles.
  for (std::size_t i = 0; c.Length >= 0.05f && i + 1 < solver.ParticleCount(); ++i) {
    EXPECT_GE(solver.SegmentRest(i), 0.05f);
    EXPECT_LE(solver.SegmentRest(i), 0.15f);
  }
  EXPECT_EQ(solver.Positions().front(), Vector3(0, 0, 0));
  EXPECT_EQ(solver.Positions().back(), Vector3(c.Length, 0, 0));
}

// The counts follow a spacing near 0.1: 2.04 gives 20 segments of 0.102 and so 21 particles, while
// 0.03 still gets one segment with 2 particles.
INSTANTIATE_TEST_SUITE_P(Lengths, RopeBuild,
                         ::testing::Values(BuildCase{0.03f, 2}, BuildCase{1.0f, 11},
                                           BuildCase{2.04f, 21}, BuildCase{6.1f, 62}));

TEST_F(RopeTest, FollowsABentAuthoredPath) {
  engine::SceneObject& o = GetScene().CreateObject("Rope");
  engine::Rope& rope = o.AddComponent<engine::Rope>();
  rope.Path = {{0, 0, 0}, {1, 0, 0}, {1, -1, 0}};
  ASSERT_TRUE(rope.Build());
  // Two legs of length 1 each; at a spacing of 0.1 the corner is particle 10.
  EXPECT_NEAR(rope.RestLength(), 2.0f, 1e-4f);
  // The particle at the bend sits on the corner.
  EXPECT_NEAR(Vector3::Distance(rope.Solver().Positions()[10], {1, 0, 0}), 0.0f, 1e-4f);
  // Index 1 is past the only piece and gives an empty range.
  EXPECT_EQ(rope.PieceCount(), 1u);
  EXPECT_EQ(rope.PiecePositions(0).size(), rope.ParticleCount());
  EXPECT_TRUE(rope.PiecePositions(1).empty());
}

TEST_F(RopeTest, WithoutAPathItRefusesToBuildAndStepsNothing) {
  engine::SceneObject& o = GetScene().CreateObject("Rope");
  engine::Rope& rope = o.AddComponent<engine::Rope>();
  EXPECT_FALSE(rope.Build());
  FixedSteps(3);
  EXPECT_FALSE(rope.IsBuilt());
  EXPECT_EQ(rope.RestLength(), 0.0f);
  // An unbuilt rope reports the strain of an unstretched one, although its rest length is 0.
  EXPECT_EQ(rope.Strain(), 1.0f);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "has no path"));
}

TEST_F(RopeTest, APinnedEndFollowsItsTransform) {
  engine::Rope& rope = MakeRope({{0, 0, 0}, {2, 0, 0}, HeadKind::Pin});
  rope.Head->SetPosition({2, -0.5f, 0.5f});
  // One step is enough, and the match is exact: the pinned particle takes over the position.
  FixedSteps(1);
  EXPECT_EQ(rope.Solver().Positions().back(), Vector3(2, -0.5f, 0.5f));
  rope.Root->SetPosition({0, 1, 0});
  FixedSteps(1);
  EXPECT_EQ(rope.Solver().Positions().front(), Vector3(0, 1, 0));
}

}  // namespace
}  // namespace rope_test
