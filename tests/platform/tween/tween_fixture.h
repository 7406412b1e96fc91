/*
 * Gives the tween tests a common fixture on top of the engine test base, with tolerance checks for
 * vectors and rotations. Objects are created in the fixture's current scene, and active tweens are
 * counted in that same scene.
 */
#pragma once
// Shared by the tween tests: a scene object factory and vector/rotation matchers.
#include <string>

#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tweens.h"
#include "tests/support/engine_fixture.h"

namespace tween_test {

inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << "x of " << actual.ToString();
  EXPECT_NEAR(actual.y, expected.y, tolerance) << "y of " << actual.ToString();
  EXPECT_NEAR(actual.z, expected.z, tolerance) << "z of " << actual.ToString();
}

// Measures the angle between the two rotations in degrees instead of comparing components; the
// limit itself already fails.
inline void ExpectSameRotation(engine::Quaternion actual, engine::Quaternion expected,
                               float degrees = 0.05f) {
  EXPECT_LT(engine::Quaternion::Angle(actual, expected), degrees);
}

class TweenTest : public testing_support::EngineTest {
 protected:
  engine::SceneObject& Make(const std::string& name = "T") { return GetScene().CreateObject(name); }
  int Frame() { return GetEngine().GetTime().FrameCount(); }
  int ActiveTweens() {
    // The lookup can give null, which counts as no active tweens.
    engine::TweenSystem* system = GetScene().FindSystem<engine::TweenSystem>();
    return system ? system->ActiveCount() : 0;
  }
};

}  // namespace tween_test
