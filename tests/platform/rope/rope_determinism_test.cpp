/*
 * Runs one scripted scene twice and requires the final particle positions to match bit for bit.
 * Run sets up a fresh scene with its rope, then RunScene adds the box, drives 200 steps and copies
 * the positions out.
 */
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "rope_fixture.h"

namespace rope_test {
namespace {
using engine::Vector3;

// A swinging load reeled in over a box, torn at the end: every feature in one scene.
std::vector<Vector3> RunScene(RopeTest& test, BoxContacts& boxes, engine::Rope& rope,
                              FakeBody& body) {
  (void)test;
  (void)body;
  boxes.Boxes.push_back({{1.5f, -1.5f, 0}, {0.3f, 0.3f, 0.3f}});
  engine::RopeCursor& cursor = rope.GetSceneObject().AddComponent<engine::RopeCursor>();
  std::vector<Vector3> out;
  for (int step = 0; step < 200; ++step) {
    // From step 51, taking in 0.03 m a step brings the 3 m rope to 1.5 m in about 50 steps, well
    // before tearing is switched on.
    if (step > 50 && rope.RestLength() > 1.5f) {
      cursor.ChangeLength(rope.RestLength() - 0.03f);
    }
    if (step == 180) {
      rope.Tearable = true;
      rope.TearResistanceMultiplier = 0.5f;
    }
    engine::Engine::Current().Step(0.02f);
  }
  const auto p = rope.Solver().Positions();
  out.assign(p.begin(), p.end());
  return out;
}

class RopeDeterminism : public RopeTest {
 protected:
  std::vector<Vector3> Run() {
    GetEngine().NewScene("Run");
    // RunScene appends its box on every call, so without the clear the second run would hold two.
    _boxes.Boxes.clear();
    GetScene().GetOrAddSystem<engine::RopeSystem>().SetContactSource(&_boxes);
    engine::Rope& rope = MakeRope({{0, 0, 0}, {3, 0, 0}, HeadKind::Body, 2.0f});
    return RunScene(*this, _boxes, rope, *HeadBody(rope));
  }
};

TEST_F(RopeDeterminism, TwoRunsOfTheSameSceneGiveTheSameParticles) {
  const std::vector<Vector3> first = Run();
  const std::vector<Vector3> second = Run();
  ASSERT_EQ(first.size(), second.size());
  // Two empty results would compare equal and prove nothing.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(Vector3)), 0);
}

}  // namespace
}  // namespace rope_test
