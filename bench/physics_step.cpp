// Cost of one fixed step of a level-sized world: 30 bodies (boxes, balls, capsules) resting and
// floating, 10 static colliders, 2 hinge joints, one water volume, a trigger.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/physics/physics_all.h"

namespace {

using namespace engine;

void BuildLevel(Scene& scene) {
  for (int i = 0; i < 10; ++i) {
    SceneObject& o = scene.CreateObject("Static");
    o.SetPosition({-9.0f + i * 2.0f, -1.5f - (i % 3) * 0.3f, 0});
    o.AddComponent<BoxCollider>().SetSize({2, 1, 2});
    if (i == 9) {
      o.GetComponent<BoxCollider>()->SetIsTrigger(true);
    }
  }
  scene.CreateObject("Water").AddComponent<WaterVolume>();
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 30; ++i) {
    SceneObject& o = scene.CreateObject("Body");
    o.SetPosition({-7.0f + (i % 10) * 1.5f, 0.5f + (i / 10) * 1.2f, (i % 2) * 0.4f});
    switch (i % 3) {
      case 0:
        o.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
        break;
      case 1:
        o.AddComponent<SphereCollider>().SetRadius(0.3f);
        break;
      default:
        o.AddComponent<CapsuleCollider>().SetRadius(0.2f);
        break;
    }
    Rigidbody& b = o.AddComponent<Rigidbody>();
    b.SetMass(i % 4 == 0 ? 200.0f : 2.0f);  // some sink, most float
    bodies.push_back(&b);
  }
  bodies[0]->GetSceneObject().AddComponent<HingeJoint>().SetConnectedBody(bodies[1]);
  bodies[2]->SetIsKinematic(true);
  bodies[2]->GetSceneObject().AddComponent<HingeJoint>().SetConnectedBody(bodies[3]);
}

void BM_PhysicsFixedStep(benchmark::State& state) {
  Engine engine;
  Scene& scene = engine.NewScene("Bench");
  BuildLevel(scene);
  PhysicsWorld& world = scene.GetSystem<PhysicsWorld>();
  for (int i = 0; i < 100; ++i) {  // let it settle into play
    world.FixedStep(0.02f);
  }
  for (auto _ : state) {
    world.FixedStep(0.02f);
  }
}
BENCHMARK(BM_PhysicsFixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace
