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

}  // namespace
}  // namespace physics_test
