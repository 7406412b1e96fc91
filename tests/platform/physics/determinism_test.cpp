/*
 * Builds the same physics scene twice on one engine, steps it for the same count and compares the
 * end positions exactly. RunScene calls NewScene first and creates bodies in a fixed order from
 * index arithmetic alone, with no random input. It returns positions by value, so the first result
 * outlives the scene it came from.
 */
#include <vector>

#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using namespace engine;

using DeterminismTest = PhysicsTest;

// A pile of boxes and balls on the ground, a hinge, water: positions after `steps`.
std::vector<Vector3> RunScene(Engine& engine, int steps) {
  Scene& scene = engine.NewScene("Determinism");
  SceneObject& ground = scene.CreateObject("Ground");
  ground.SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>().SetSize({20, 1, 20});
  scene.CreateObject("Water").AddComponent<WaterVolume>().SurfaceHeight = 0.5f;
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 12; ++i) {
    SceneObject& o = scene.CreateObject("Body");
    // Four columns by i % 4, rising 0.7 a body: i = 5 starts at (-0.4, 4.5, 0.6).
    o.SetPosition({(i % 4) * 0.6f - 1.0f, 1.0f + i * 0.7f, (i % 3) * 0.3f});
    o.SetRotation(Quaternion::Euler(i * 7.0f, i * 11.0f, 0));
    if (i % 2 == 0) {
      o.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    } else {
      o.AddComponent<SphereCollider>().SetRadius(0.3f);
    }
    bodies.push_back(&o.AddComponent<Rigidbody>());
  }
  bodies[0]->GetSceneObject().AddComponent<HingeJoint>().SetConnectedBody(bodies[1]);
  for (int i = 0; i < steps; ++i) {
    engine.Step(kStep);
  }
  std::vector<Vector3> out;
  for (Rigidbody* b : bodies) {
    out.push_back(b->GetSceneObject().Position());
  }
  return out;
}

TEST_F(DeterminismTest, TwoRunsOf600StepsGiveIdenticalPositions) {
  std::vector<Vector3> first = RunScene(GetEngine(), 600);
  std::vector<Vector3> second = RunScene(GetEngine(), 600);
  // Must stop on a mismatch, since the loop indexes second by the size of first.
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i], second[i]) << "body " << i;  // bit for bit
  }
}

}  // namespace
}  // namespace physics_test
