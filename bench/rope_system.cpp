// One fixed step of a level-sized scene as the game runs it: the scene's rope system (four
// ropes draped over obstacles, with their contacts, ends and coupling) and then the physics
// world (their head bodies, 12 bodies more, 10 statics). Its baseline is the same step with the
// contacts found the earlier way, one broadphase query per particle.
#include "platform/rope/rope_system.h"

#include <benchmark/benchmark.h>

#include "bench_ratio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/physics_all.h"
#include "platform/rope/rope.h"

namespace {

using namespace engine;

// Contacts as one query per particle.
class PerParticleContacts final : public IRopeContactSource {
 public:
  std::size_t QueryRopeContacts(Vector3 center, float radius, float margin, std::uint32_t layerMask,
                                std::span<RopeContact> out) override {
    Physics::ContactSphere(center, radius, LayerMask{layerMask}, _found, margin);
    std::size_t count = 0;
    for (const ContactPoint& c : _found) {
      const Collider* collider = c.OtherCollider.Get();
      if (count == out.size() || !collider) {
        break;
      }
      const Rigidbody* body = collider->AttachedRigidbody();
      out[count++] = {c.Point, c.Normal, c.Separation,
                      body ? &body->GetSceneObject() : &collider->GetSceneObject()};
    }
    return count;
  }

 private:
  std::vector<ContactPoint> _found;
};

void BuildScene(Scene& scene) {
  SceneObject& ground = scene.CreateObject("Ground");
  ground.SetPosition({0, -1, 0});
  ground.AddComponent<BoxCollider>().SetSize({30, 1, 4});
  for (int i = 0; i < 9; ++i) {
    SceneObject& o = scene.CreateObject("Static");
    o.SetPosition({-8.0f + i * 2.0f, 0.0f, 0.8f});
    o.AddComponent<BoxCollider>().SetSize({0.6f, 0.6f, 0.6f});
  }
  for (int i = 0; i < 12; ++i) {
    SceneObject& o = scene.CreateObject("Body");
    o.SetPosition({-7.0f + i * 1.2f, 0.2f, -0.6f});
    o.AddComponent<BoxCollider>().SetSize({0.4f, 0.4f, 0.4f});
    o.AddComponent<Rigidbody>().SetMass(2.0f);
  }
  for (int r = 0; r < 4; ++r) {
    const float x = -6.0f + r * 4.0f;
    SceneObject& bar = scene.CreateObject("Bar");  // the rope drapes over it
    bar.SetPosition({x + 0.9f, 2.2f, 0});
    bar.AddComponent<BoxCollider>().SetSize({0.3f, 0.3f, 1.0f});
    SceneObject& holder = scene.CreateObject("Rope");
    SceneObject& root = holder.CreateChild("Root");
    root.SetPosition({x, 4, 0});
    SceneObject& head = scene.CreateObject("Head");
    head.SetPosition({x + 2.0f, 1.0f, 0});
    head.AddComponent<SphereCollider>().SetRadius(0.15f);
    head.AddComponent<Rigidbody>().SetMass(1.0f);
    Rope& rope = holder.AddComponent<Rope>();
    rope.Root = &root;
    rope.Head = &head;
    rope.Path = {{x, 4, 0}, {x + 0.9f, 2.45f, 0}, {x + 2.0f, 1.0f, 0}};
    rope.Build();
  }
}

void BM_RopeSystemAndPhysicsStep(benchmark::State& state) {
  Log::SetEcho(false);
  Engine engine;
  Scene& scene = engine.NewScene("Bench");
  BuildScene(scene);
  RopeSystem& ropes = scene.GetSystem<RopeSystem>();
  scene.GetSystem<PhysicsWorld>();
  PerParticleContacts perParticle;
  for (int i = 0; i < 100; ++i) {  // draped and swinging
    engine.Step(0.02f);
  }
  for (auto _ : state) {
    engine.Step(0.02f);
  }
  bench::ReportRatio(
      state,
      [&] {
        ropes.SetContactSource(nullptr);
        engine.Step(0.02f);
      },
      [&] {
        ropes.SetContactSource(&perParticle);
        engine.Step(0.02f);
      },
      100);
  ropes.SetContactSource(nullptr);
  state.SetLabel("4 ropes, 16 bodies; x_baseline: against one query per particle");
}
BENCHMARK(BM_RopeSystemAndPhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
