// Cost of one fixed step of a hanging rope, ours beside Bullet's soft-body rope with the same
// node count and constraint sweeps per step, and the stretch each shows under the same load.
//   ours:   41 particles, 20 substeps x 1 iteration, compliance 0, tethers
//   Bullet: 41 nodes (btSoftBodyHelpers::CreateRope), 20 position iterations
// The counter "stretch" is length along the nodes / rest length after settling (1 = none).
#include <benchmark/benchmark.h>

// Bullet's soft-body headers are not clean under our warnings.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wshadow=local"
#include <BulletSoftBody/btSoftBodyHelpers.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <btBulletDynamicsCommon.h>
#pragma GCC diagnostic pop

#include <memory>
#include <vector>

#include "platform/rope/rope_solver.h"

namespace {
using engine::Vector3;

constexpr int kNodes = 41;
constexpr float kLength = 4.0f;
constexpr float kDt = 0.02f;
constexpr float kNodeMass = 0.02f;
constexpr int kSweeps = 20;
constexpr int kSettleSteps = 500;

// Our rope with a point load at its head, stepped the way the game steps it: the rope, then the
// load's own integration (standing in for the physics engine).
struct OurRope {
  engine::RopeSolver Solver;
  Vector3 LoadPosition{0, -kLength, 0};
  Vector3 LoadVelocity;
  float LoadMass;

  explicit OurRope(float loadMass) : LoadMass(loadMass) {
    engine::RopeSettings settings;
    settings.Substeps = kSweeps;
    settings.ParticleMass = kNodeMass;
    settings.Resolution = kLength / (kNodes - 1);
    const std::vector<Vector3> path{{0, 0, 0}, LoadPosition};
    Solver.Build(path, settings);
  }

  void Step() {
    engine::RopeEndInput root;
    root.Kind = engine::RopeEndKind::Pinned;
    engine::RopeEndInput head;
    head.Kind = engine::RopeEndKind::Body;
    head.Target = LoadPosition;
    head.Velocity = LoadVelocity;
    head.InverseMass = 1.0f / LoadMass;
    const Vector3 gravity{0, -9.81f, 0};
    const Vector3 free = Solver.FreePath(LoadPosition, LoadVelocity, gravity, kDt);
    Solver.Step(kDt, root, head);
    LoadVelocity += (Solver.Positions().back() - free) / kDt + gravity * kDt;
    LoadPosition += LoadVelocity * kDt;
  }

  double Stretch() const {
    return Solver.CurrentLength(nullptr, &LoadPosition) / Solver.RestLength();
  }
};

struct BulletRope {
  std::unique_ptr<btSoftBodyRigidBodyCollisionConfiguration> Config =
      std::make_unique<btSoftBodyRigidBodyCollisionConfiguration>();
  std::unique_ptr<btCollisionDispatcher> Dispatcher =
      std::make_unique<btCollisionDispatcher>(Config.get());
  std::unique_ptr<btDbvtBroadphase> Broadphase = std::make_unique<btDbvtBroadphase>();
  std::unique_ptr<btSequentialImpulseConstraintSolver> Constraints =
      std::make_unique<btSequentialImpulseConstraintSolver>();
  std::unique_ptr<btSoftRigidDynamicsWorld> World;
  btSoftBody* Rope = nullptr;

  explicit BulletRope(float loadMass) {
    World = std::make_unique<btSoftRigidDynamicsWorld>(Dispatcher.get(), Broadphase.get(),
                                                       Constraints.get(), Config.get());
    World->setGravity(btVector3(0, -9.81f, 0));
    btSoftBodyWorldInfo& info = World->getWorldInfo();
    info.m_gravity = btVector3(0, -9.81f, 0);
    info.m_sparsesdf.Initialize();
    // CreateRope makes res + 2 nodes; fixeds bit 1 pins the first.
    Rope = btSoftBodyHelpers::CreateRope(info, btVector3(0, 0, 0), btVector3(0, -kLength, 0),
                                         kNodes - 2, 1);
    Rope->m_cfg.piterations = kSweeps;
    for (int i = 1; i < Rope->m_nodes.size(); ++i) {
      Rope->setMass(i, kNodeMass);
    }
    Rope->setMass(Rope->m_nodes.size() - 1, loadMass);
    World->addSoftBody(Rope);
  }
  ~BulletRope() {
    World->removeSoftBody(Rope);
    delete Rope;
  }

  void Step() { World->stepSimulation(kDt, 0, kDt); }

  double Stretch() const {
    double length = 0, rest = 0;
    for (int i = 0; i < Rope->m_links.size(); ++i) {
      const btSoftBody::Link& link = Rope->m_links[i];
      length += (link.m_n[0]->m_x - link.m_n[1]->m_x).length();
      rest += link.m_rl;
    }
    return length / rest;
  }
};

template <class R>
void RunRope(benchmark::State& state) {
  const float load = static_cast<float>(state.range(0)) / 10.0f;
  R rope(load);
  for (int i = 0; i < kSettleSteps; ++i) {
    rope.Step();
  }
  const double stretch = rope.Stretch();
  for (auto _ : state) {
    rope.Step();
  }
  state.counters["stretch"] = stretch;
  state.counters["load_kg"] = load;
  state.SetLabel(std::to_string(kNodes) + " nodes, " + std::to_string(kSweeps) + " sweeps");
}

void BM_OurRopeStep(benchmark::State& state) { RunRope<OurRope>(state); }
void BM_BulletSoftRopeStep(benchmark::State& state) { RunRope<BulletRope>(state); }

// Load in tenths of a kilogram: 0.5 kg and 5 kg.
BENCHMARK(BM_OurRopeStep)->Arg(5)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BulletSoftRopeStep)->Arg(5)->Arg(50)->Unit(benchmark::kMicrosecond);

// Eight ropes side by side, as a busy level has.
void BM_OurRopeStepEight(benchmark::State& state) {
  std::vector<std::unique_ptr<OurRope>> ropes;
  for (int i = 0; i < 8; ++i) {
    ropes.push_back(std::make_unique<OurRope>(0.5f));
  }
  for (auto _ : state) {
    for (auto& rope : ropes) {
      rope->Step();
    }
  }
}
BENCHMARK(BM_OurRopeStepEight)->Unit(benchmark::kMicrosecond);

}  // namespace
