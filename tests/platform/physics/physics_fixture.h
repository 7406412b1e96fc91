#pragma once
// A fresh engine and scene per test, with helpers to build bodies and colliders and to run
// fixed steps (each frame of 0.02 s runs exactly one).
#include <gtest/gtest.h>

#include "platform/physics/physics_all.h"
#include "tests/support/engine_fixture.h"

namespace physics_test {

constexpr float kStep = 0.02f;

class PhysicsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  void Steps(int count) { StepFrames(count, kStep); }
  engine::SceneObject& Object(const char* name, engine::Vector3 position);
  engine::BoxCollider& StaticBox(const char* name, engine::Vector3 position, engine::Vector3 size);
  engine::Rigidbody& DynamicBox(const char* name, engine::Vector3 position, engine::Vector3 size,
                                float mass = 1.0f);
  engine::Rigidbody& DynamicSphere(const char* name, engine::Vector3 position, float radius,
                                   float mass = 1.0f);
  engine::BoxCollider& Ground() { return StaticBox("Ground", {0, -0.5f, 0}, {40, 1, 40}); }
};

}  // namespace physics_test
