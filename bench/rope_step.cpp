// The rope solver alone, ours beside Bullet's soft-body rope, with a point load of 0.5, 5 and
// 50 kg at the head:
//   ours:   41 particles, 20 substeps x 1 iteration, compliance 0, tethers
//   Bullet: 41 nodes (btSoftBodyHelpers::CreateRope), 20 position iterations (equal sweeps),
//           and the iteration count that first reaches our stretch (doubling from 20)
// Stretch is length along the nodes / rest length (1 = none), the largest over one second of a
// settled hang ("stretch_settled") and over two seconds of a swing released from the
// horizontal ("stretch_swing"). The whole rope system in a scene (contacts, ends, the physics
// step) is in rope_system.cpp.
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

#include <algorithm>
#include <memory>
#include <vector>

#include "bench_ratio.h"
#include "platform/rope/rope_solver.h"

namespace {
using engine::Vector3;

constexpr int kNodes = 41;
constexpr float kLength = 4.0f;
constexpr float kDt = 0.02f;
constexpr float kNodeMass = 0.02f;
constexpr int kSweeps = 20;
constexpr int kSettleSteps = 250;
constexpr int kHoldSteps = 50;    // one second
constexpr int kSwingSteps = 100;  // two seconds
constexpr int kMaxIterations = 20480;

// Our rope with a point load at its head, stepped the way the game steps it: the rope, then the
// load's own integration (standing in for the physics engine).
struct OurRope {
  engine::RopeSolver Solver;
  Vector3 LoadPosition{0, -kLength, 0};
  Vector3 LoadVelocity;
  float LoadMass;

  // Hanging straight down, or (swing) held out horizontally.
  OurRope(float loadMass, bool swing = false) : LoadMass(loadMass) {
    if (swing) {
      LoadPosition = {kLength, 0, 0};
    }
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

  BulletRope(float loadMass, int iterations = kSweeps, bool swing = false) {
    World = std::make_unique<btSoftRigidDynamicsWorld>(Dispatcher.get(), Broadphase.get(),
                                                       Constraints.get(), Config.get());
    World->setGravity(btVector3(0, -9.81f, 0));
    btSoftBodyWorldInfo& info = World->getWorldInfo();
    info.m_gravity = btVector3(0, -9.81f, 0);
    info.m_sparsesdf.Initialize();
    // CreateRope makes res + 2 nodes; fixeds bit 1 pins the first.
    const btVector3 end = swing ? btVector3(kLength, 0, 0) : btVector3(0, -kLength, 0);
    Rope = btSoftBodyHelpers::CreateRope(info, btVector3(0, 0, 0), end, kNodes - 2, 1);
    Rope->m_cfg.piterations = iterations;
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

// The larger of the two stretches: a settled hang held for a second, a swing from the level.
template <class R, class... Args>
double MaxStretch(float load, double& settled, double& swing, Args... args) {
  R hang(load, args..., false);
  for (int i = 0; i < kSettleSteps; ++i) {
    hang.Step();
  }
  settled = 0;
  for (int i = 0; i < kHoldSteps; ++i) {
    hang.Step();
    settled = std::max(settled, hang.Stretch());
  }
  R swinging(load, args..., true);
  swing = 0;
  for (int i = 0; i < kSwingSteps; ++i) {
    swinging.Step();
    swing = std::max(swing, swinging.Stretch());
  }
  return std::max(settled, swing);
}

// Our step's cost against Bullet's at equal sweeps and at the iterations reaching our stretch.
void BM_RopeSolverAgainstBullet(benchmark::State& state) {
  const float load = static_cast<float>(state.range(0)) / 10.0f;
  double oursSettled = 0, oursSwing = 0, bulletSettled = 0, bulletSwing = 0;
  const double ours = MaxStretch<OurRope>(load, oursSettled, oursSwing);
  MaxStretch<BulletRope>(load, bulletSettled, bulletSwing, kSweeps);
  int iterations = kSweeps;
  double matched = std::max(bulletSettled, bulletSwing), s = 0, w = 0;
  while (matched > ours && iterations < kMaxIterations) {
    iterations *= 2;
    matched = MaxStretch<BulletRope>(load, s, w, iterations);
  }
  OurRope rope(load);
  for (auto _ : state) {
    rope.Step();
  }
  BulletRope equalSweeps(load);
  BulletRope equalStretch(load, iterations);
  bench::ReportRatio(
      state, [&] { rope.Step(); }, [&] { equalSweeps.Step(); }, 100, 3, "x_bullet_equal_sweeps");
  bench::ReportRatio(
      state, [&] { rope.Step(); }, [&] { equalStretch.Step(); }, 20, 3, "x_bullet_equal_stretch");
  state.counters["load_kg"] = load;
  state.counters["stretch_settled"] = oursSettled;
  state.counters["stretch_swing"] = oursSwing;
  state.counters["bullet_stretch_settled"] = bulletSettled;
  state.counters["bullet_stretch_swing"] = bulletSwing;
  state.counters["bullet_iterations_to_match"] = iterations;
  state.counters["bullet_matched_stretch"] = matched;
  state.SetLabel(std::to_string(kNodes) + " nodes, " + std::to_string(kSweeps) +
                 " sweeps; x_: our step against Bullet's" +
                 (matched > ours ? " (Bullet never reached our stretch)" : ""));
}

// Load in tenths of a kilogram: 0.5, 5 and 50 kg.
BENCHMARK(BM_RopeSolverAgainstBullet)->Arg(5)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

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
