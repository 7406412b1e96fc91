// Fixed geometry stays solid for the rope's particles where a body presses them into it.
#include <algorithm>

#include <gtest/gtest.h>

#include "rope_fixture.h"

namespace rope_test {
namespace {
using engine::Vector3;

// How deep the particles between the ends reach into the fixed boxes, m.
float DeepestIntoFixed(const BoxContacts& boxes, const engine::Rope& rope) {
  const float r = rope.ParticleRadius;
  float deepest = 0;
  const auto x = rope.Solver().Positions();
  for (std::size_t i = 1; i + 1 < x.size(); ++i) {
    for (const Box& b : boxes.Boxes) {
      if (!b.Fixed) {
        continue;
      }
      const Vector3 d = x[i] - b.Center;
      const float ox = b.Extents.x + r - std::fabs(d.x);
      const float oy = b.Extents.y + r - std::fabs(d.y);
      const float oz = b.Extents.z + r - std::fabs(d.z);
      if (ox > 0 && oy > 0 && oz > 0) {
        deepest = std::max(deepest, std::min({ox, oy, oz}));
      }
    }
  }
  return deepest;
}

TEST_F(RopeTest, ARopePinchedBetweenABodyAndFixedGeometryStaysOutOfTheFixedOne) {
  // The rope runs just under an arm; a body's collider pushes it up into the arm.
  _boxes.Boxes.push_back({{0, 0.3f, 0}, {2.0f, 0.25f, 0.5f}});
  _boxes.Boxes.push_back({{0, -0.2f, 0}, {0.3f, 0.26f, 0.5f}, false});
  engine::Rope& rope = MakeRope({{-1, 0, 0}, {1, 0, 0}, HeadKind::Pin});
  float deepest = 0;
  for (int i = 0; i < 30; ++i) {
    FixedSteps(1);
    deepest = std::max(deepest, DeepestIntoFixed(_boxes, rope));
  }
  EXPECT_LT(deepest, 0.005f);
}

}  // namespace
}  // namespace rope_test
