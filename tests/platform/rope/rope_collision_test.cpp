#include <gtest/gtest.h>

#include "rope_fixture.h"

namespace rope_test {
namespace {
using engine::Vector3;

class RopeDrape : public RopeTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RopeDrape, DrapesOverABoxOnlyWhenColliding) {
  const bool collide = GetParam();
  // A free rope falls onto a box 0.6 m wide whose top is at y = 0.
  _boxes.Boxes.push_back({{0, -0.5f, 0}, {0.3f, 0.5f, 0.5f}});
  RopeSetup setup{{-1, 0.3f, 0}, {1, 0.3f, 0}, HeadKind::Free};
  setup.RootFree = true;
  engine::Rope& rope = MakeRope(setup);
  rope.Collide = collide;
  FixedSteps(100);
  float deepest = 0;
  float middleY = 0;
  for (Vector3 p : rope.Solver().Positions()) {
    if (std::fabs(p.x) < 0.3f && std::fabs(p.z) < 0.5f) {
      deepest = std::min(deepest, p.y - 0.04f);  // the particle's bottom below the box top
    }
  }
  const auto points = rope.Solver().Positions();
  middleY = points[points.size() / 2].y;
  if (collide) {
    EXPECT_GT(deepest, -0.03f);
    EXPECT_NEAR(middleY, 0.04f, 0.03f);
    EXPECT_NEAR(rope.Strain(), 1.0f, 0.01f);
  } else {
    EXPECT_LT(middleY, -1.0f);  // fell straight through
  }
}

INSTANTIATE_TEST_SUITE_P(Switch, RopeDrape, ::testing::Bool());

TEST_F(RopeTest, TheRopesOwnEndsAreNotObstacles) {
  // A contact source that reports the head's own object everywhere must not push the rope.
  struct Everywhere : engine::IRopeContactSource {
    const engine::SceneObject* Owner = nullptr;
    std::size_t QueryRopeContacts(Vector3 c, float r, float, std::uint32_t,
                                  std::span<engine::RopeContact> out) override {
      out[0] = {c - Vector3(0, r * 0.5f, 0), Vector3::Up(), -r * 0.5f, Owner};
      return 1;
    }
  } everywhere;
  engine::Rope& rope = MakeRope({{0, 0, 0}, {2, 0, 0}, HeadKind::Pin});
  everywhere.Owner = rope.Head.Get();
  GetScene().GetOrAddSystem<engine::RopeSystem>().SetContactSource(&everywhere);
  FixedSteps(30);
  EXPECT_LT(rope.Solver().Positions()[10].y, -0.03f);  // sags as if nothing were there
}

}  // namespace
}  // namespace rope_test
