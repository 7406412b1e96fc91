#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using namespace engine;

using WaterTest = PhysicsTest;

TEST_F(WaterTest, FloatingBodySettlesAtTheSurface) {
  Object("Water", {0, 0, 0}).AddComponent<WaterVolume>();
  // 1 m^3 of 100 kg: a tenth under water at rest, so its centre rests 0.4 above the surface.
  Rigidbody& box = DynamicBox("Crate", {0, -2, 0}, {1, 1, 1}, 100.0f);
  Steps(600);
  EXPECT_NEAR(box.GetSceneObject().Position().y, 0.4f, 0.02f);
  EXPECT_LT(box.Velocity().Magnitude(), 0.02f);
}

TEST_F(WaterTest, ALightFloatReleasedOffItsRestingDepthSettlesInsteadOfLeavingTheWater) {
  Object("Water", {0, 0, 0}).AddComponent<WaterVolume>();
  // A 1 kg ball of 0.3 m radius held half under water rests with its bottom barely wet: let go,
  // the lift is fifty times its weight.
  Rigidbody& ball = DynamicSphere("Float", {0, 0, 0}, 0.3f, 1.0f);
  float highest = -1, fastest = 0;
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    highest = std::max(highest, ball.GetSceneObject().Position().y);
    fastest = std::max(fastest, ball.Velocity().Magnitude());
  }
  EXPECT_LT(highest, 0.31f) << "never jumps clear of the surface";
  EXPECT_LT(fastest, 4.0f);
  EXPECT_LT(ball.Velocity().Magnitude(), 0.02f) << "and it does not bob";
}

// A rope's head (1 kg, 0.25 m radius) pulled deep under water and let go: its lift is some
// sixty times its weight, so without form drag it left the water at 50-90 m/s.
TEST_F(WaterTest, ALightBodyLetGoDeepRisesAtABallsPaceAndSettles) {
  Object("Water", {0, 0, 0}).AddComponent<WaterVolume>();
  Rigidbody& head = DynamicSphere("Head", {0, -6, 0}, 0.25f, 1.0f);
  float fastest = 0, highest = -10;
  for (int i = 0; i < 400; ++i) {
    Steps(1);
    fastest = std::max(fastest, head.Velocity().Magnitude());
    highest = std::max(highest, head.GetSceneObject().Position().y);
  }
  EXPECT_LT(fastest, 5.0f);
  EXPECT_GT(fastest, 2.0f) << "it still rises";
  EXPECT_LT(highest, 0.3f) << "never jumps clear of the surface";
  EXPECT_NEAR(head.GetSceneObject().Position().y, 0.2f, 0.1f) << "it floats at the surface";
}

TEST_F(WaterTest, HeavyBodySinksButSlowly) {
  Object("Water", {0, 0, 0}).AddComponent<WaterVolume>();
  Rigidbody& stone = DynamicBox("Stone", {0, -1, 0}, {0.5f, 0.5f, 0.5f}, 500.0f);
  Steps(100);
  EXPECT_LT(stone.GetSceneObject().Position().y, -2.0f);
  EXPECT_GT(stone.Velocity().y, -9.81f * 2.0f * 0.95f) << "slowed by buoyancy and drag";
}

TEST_F(WaterTest, BodiesOutsideTheAreaAreNotLifted) {
  auto& water = Object("Water", {0, 0, 0}).AddComponent<WaterVolume>();
  water.Size = {4, 4};
  Rigidbody& box = DynamicBox("Crate", {10, -2, 0}, {1, 1, 1}, 100.0f);
  Steps(50);
  EXPECT_LT(box.GetSceneObject().Position().y, -5.0f);
}

// Bodies dropped from two heights, one floating from the start: only the dropped ones enter,
// each once, the faster from higher up.
TEST_F(WaterTest, ABodyFallingInIsToldOnceWithItsSpeedAndOneStartingInTheWaterIsNot) {
  auto& water = Object("Water", {0, 0, 0}).AddComponent<WaterVolume>();
  std::vector<WaterEntry> entries;
  water.AddEnterListener([&](const WaterEntry& e) { entries.push_back(e); });
  DynamicBox("Floating", {0, 0.3f, 0}, {1, 1, 1}, 100.0f);
  DynamicSphere("Low", {-3, 1.5f, 0}, 0.3f, 20.0f);
  DynamicSphere("High", {3, 6.0f, 0}, 0.3f, 20.0f);
  Steps(300);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].Body.Get(), GetScene().FindObject("Low"));
  EXPECT_NEAR(entries[0].Point.x, -3.0f, 0.05f) << "the low one lands first";
  EXPECT_NEAR(entries[0].Point.y, 0.0f, 1e-4f) << "at the surface";
  EXPECT_NEAR(entries[1].Point.x, 3.0f, 0.05f);
  EXPECT_NEAR(entries[0].Speed, std::sqrt(2 * 9.81f * 1.2f), 0.6f);
  EXPECT_NEAR(entries[1].Speed, std::sqrt(2 * 9.81f * 5.7f), 0.8f);
}

}  // namespace
}  // namespace physics_test
