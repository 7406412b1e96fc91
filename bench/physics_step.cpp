// Cost of one fixed step of a level-sized world: 30 bodies (boxes, balls, capsules) resting and
// floating, 10 static colliders, 2 hinge joints, one water volume, a trigger. Every body is
// woken before each step, so the figure does not fall as they go to sleep. Its baseline is a
// bare Bullet world of the same shapes, masses and joints (no water, no trigger events, no
// transform sync), also kept awake: the ratio is the cost of our layer around Bullet.
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "bench_ratio.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_all.h"

namespace {

using namespace engine;

std::vector<Rigidbody*> BuildLevel(Scene& scene) {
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
  return bodies;
}

// The same world in plain Bullet.
struct BareWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btDefaultMotionState>> motions;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btTypedConstraint>> joints;

  btRigidBody& Add(btCollisionShape* shape, btVector3 at, float mass) {
    shapes.emplace_back(shape);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) {
      shape->calculateLocalInertia(mass, inertia);
    }
    motions.push_back(
        std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), at)));
    bodies.push_back(std::make_unique<btRigidBody>(mass, motions.back().get(), shape, inertia));
    world.addRigidBody(bodies.back().get());
    return *bodies.back();
  }

  BareWorld() {
    world.setGravity(btVector3(0, -9.81f, 0));
    for (int i = 0; i < 10; ++i) {
      Add(new btBoxShape(btVector3(1, 0.5f, 1)),
          btVector3(-9.0f + i * 2.0f, -1.5f - (i % 3) * 0.3f, 0), 0);
    }
    std::vector<btRigidBody*> dynamic;
    for (int i = 0; i < 30; ++i) {
      btCollisionShape* shape =
          i % 3 == 0
              ? static_cast<btCollisionShape*>(new btBoxShape(btVector3(0.25f, 0.25f, 0.25f)))
          : i % 3 == 1 ? static_cast<btCollisionShape*>(new btSphereShape(0.3f))
                       : new btCapsuleShape(0.2f, 1.6f);
      dynamic.push_back(
          &Add(shape, btVector3(-7.0f + (i % 10) * 1.5f, 0.5f + (i / 10) * 1.2f, (i % 2) * 0.4f),
               i % 4 == 0 ? 200.0f : 2.0f));
    }
    for (int pair : {0, 2}) {
      joints.push_back(std::make_unique<btHingeConstraint>(*dynamic[pair], *dynamic[pair + 1],
                                                           btVector3(0, 0, 0), btVector3(0, 0, 0),
                                                           btVector3(0, 0, 1), btVector3(0, 0, 1)));
      world.addConstraint(joints.back().get(), true);
    }
  }
  ~BareWorld() {
    for (auto& j : joints) {
      world.removeConstraint(j.get());
    }
    for (auto& b : bodies) {
      world.removeRigidBody(b.get());
    }
  }
  void Step() {
    for (auto& b : bodies) {
      if (!b->isStaticObject()) {
        b->activate(true);
      }
    }
    world.stepSimulation(0.02f, 0, 0.02f);
  }
};

void BM_PhysicsFixedStep(benchmark::State& state) {
  Engine engine;
  Scene& scene = engine.NewScene("Bench");
  const std::vector<Rigidbody*> bodies = BuildLevel(scene);
  PhysicsWorld& world = scene.GetSystem<PhysicsWorld>();
  auto step = [&] {
    for (Rigidbody* b : bodies) {
      b->WakeUp();
    }
    world.FixedStep(0.02f);
  };
  for (int i = 0; i < 100; ++i) {  // let it settle into play
    step();
  }
  for (auto _ : state) {
    step();
  }
  BareWorld bare;
  for (int i = 0; i < 100; ++i) {
    bare.Step();
  }
  bench::ReportRatio(
      state, step, [&] { bare.Step(); }, 200);
  int sleeping = 0;
  for (Rigidbody* b : bodies) {
    sleeping += b->IsSleeping() ? 1 : 0;
  }
  state.counters["asleep"] = sleeping;
  state.SetLabel("30 bodies kept awake; x_baseline: against bare Bullet");
}
BENCHMARK(BM_PhysicsFixedStep)->Unit(benchmark::kMicrosecond);

// A rope head's drag step: CharacterController::Move of a capsule that shares its object with
// the head's own body and sphere (which must cost nothing: it is skipped before the
// narrowphase), against its baseline: the same capsule on an object of its own.
void BM_HeadDragMove(benchmark::State& state) {
  Engine engine;
  Scene& scene = engine.NewScene("Bench");
  BuildLevel(scene);
  SceneObject& head = scene.CreateObject("Head");
  head.SetPosition({0, 3, 0});
  head.AddComponent<SphereCollider>().SetRadius(0.3f);
  Rigidbody& body = head.AddComponent<Rigidbody>();
  body.SetIsKinematic(true);
  CharacterController& own = head.AddComponent<CharacterController>();
  own.SetRadius(0.3f);
  own.SetHeight(0.6f);
  SceneObject& alone = scene.CreateObject("Alone");
  alone.SetPosition({0, 5, 0});
  CharacterController& free = alone.AddComponent<CharacterController>();
  free.SetRadius(0.3f);
  free.SetHeight(0.6f);
  scene.GetSystem<PhysicsWorld>().FixedStep(0.02f);
  float phase = 0;
  auto moveWith = [&phase](CharacterController& c) {
    phase += 0.1f;
    c.Move({0.02f * std::cos(phase), 0.02f * std::sin(phase), 0});
  };
  for (auto _ : state) {
    moveWith(own);
  }
  bench::ReportRatio(
      state, [&] { moveWith(own); }, [&] { moveWith(free); }, 2000);
  state.SetLabel("x_baseline: against a capsule with no body of its own");
}
BENCHMARK(BM_HeadDragMove)->Unit(benchmark::kMicrosecond);

}  // namespace
