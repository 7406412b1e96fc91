// Costs that follow the work: a level of the game built with 64 lifebuoy ropes and 64 patients
// (the shipped prefabs, laid out in rows behind the first level's), stepped at 1/60 s after the
// start tap while the ropes hang and the patients float; its baseline is the same level with one
// rope and one patient ("x_baseline"), and "frame_us" is the crowded frame's time. The second
// figure is a still rope's share of a fixed step: 16 settled ropes in one scene, asleep, against
// the same ropes solved every step ("still_rope_us" and "solved_rope_us" per rope; the physics
// world's step runs between, untimed).
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/session/game_session.h"
#include "bench_ratio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/physics_all.h"
#include "platform/rope/rope.h"
#include "platform/rope/rope_system.h"

namespace {

using namespace engine;

// The first level with its rope, patient and tutorial replaced by `count` of each.
std::string CrowdLevel(const std::filesystem::path& firstLevel, int count) {
  std::ifstream in(firstLevel);
  nlohmann::json level = nlohmann::json::parse(in);
  nlohmann::json objects = nlohmann::json::array();
  for (const auto& o : level["objects"]) {
    const std::string name = o.value("name", "");
    if (name != "LifebuoyRope" && name != "Pacient" && name != "LevelTutorial") {
      objects.push_back(o);
    }
  }
  for (int i = 0; i < count; ++i) {
    const float x = -3.2f + static_cast<float>(i % 8) * 0.9f;
    const float z = static_cast<float>(i / 8) * 1.5f;
    objects.push_back({{"name", "LifebuoyRope" + std::to_string(i)},
                       {"prefab", "prefabs/lifebuoy_rope.json"},
                       {"position", {x, 3.5f, z}}});
    objects.push_back({{"name", "Pacient" + std::to_string(i)},
                       {"prefab", "prefabs/patient.json"},
                       {"position", {x + 0.45f, 0.0f, z}}});
  }
  level["objects"] = objects;
  return level.dump();
}

void BM_CrowdedLevelFrame(benchmark::State& state) {
  Log::SetEcho(false);
  Engine engine;
  app::GameSession session(engine, app::FindLevelsFolder(""));
  std::string error;
  if (!session.Open(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  if (session.Build().size() < 2) {
    state.SkipWithError("the build has no level");
    return;
  }
  const auto first = session.Loader().Root() / session.Build()[1].Path;
  const std::string crowd = CrowdLevel(first, 64), single = CrowdLevel(first, 1);
  auto open = [&](const std::string& text) {
    Scene& scene = engine.NewScene("Crowd", 1);
    if (!session.Loader().LoadFromText(scene, text, "scenes/crowd.json", &error)) {
      return false;
    }
    engine.Step(1.0f / 60.0f);
    engine.GetInput().QueuePointerDown({540, 300});
    engine.Step(1.0f / 60.0f);
    engine.GetInput().QueuePointerUp({540, 300});
    for (int i = 0; i < 180; ++i) {  // three seconds: started, settled
      engine.Step(1.0f / 60.0f);
    }
    return true;
  };
  auto step = [&] { engine.Step(1.0f / 60.0f); };
  // The baseline first, in its own scene; then the crowd for the timed loop and the ratio.
  if (!open(single)) {
    state.SkipWithError(error.c_str());
    return;
  }
  bench::BlockTime one;
  for (int r = 0; r < 5; ++r) {
    const bench::BlockTime t = bench::TimeBlock(step, 60);
    one = {std::min(one.wall, t.wall), std::min(one.cpu, t.cpu)};
  }
  if (!open(crowd)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    step();
  }
  bench::BlockTime many;
  for (int r = 0; r < 5; ++r) {
    const bench::BlockTime t = bench::TimeBlock(step, 60);
    many = {std::min(many.wall, t.wall), std::min(many.cpu, t.cpu)};
  }
  state.counters["frame_us"] = many.wall * 1e6;
  state.counters["baseline_us"] = one.wall * 1e6;
  state.counters["x_baseline"] = one.wall > 0 ? many.wall / one.wall : 0;
  state.counters["cpu_x_baseline"] = one.cpu > 0 ? many.cpu / one.cpu : 0;
  state.SetLabel("64 ropes and 64 patients; x_baseline: against one of each");
}
BENCHMARK(BM_CrowdedLevelFrame)->Unit(benchmark::kMicrosecond);

constexpr int kStillRopes = 16;

void BM_StillRopeStep(benchmark::State& state) {
  Log::SetEcho(false);
  Engine engine;
  Scene& scene = engine.NewScene("StillRopes");
  scene.GetOrAddSystem<PhysicsWorld>();
  std::vector<Rope*> ropes;
  for (int r = 0; r < kStillRopes; ++r) {
    const Vector3 at{static_cast<float>(r) * 1.5f, 4, 0};
    SceneObject& holder = scene.CreateObject("Rope");
    SceneObject& root = holder.CreateChild("Root");
    root.SetPosition(at);
    SceneObject& head = scene.CreateObject("Head");
    head.SetPosition(at + Vector3{0, -3, 0});
    head.AddComponent<SphereCollider>().SetRadius(0.15f);
    head.AddComponent<Rigidbody>().SetMass(1.0f);
    Rope& rope = holder.AddComponent<Rope>();
    rope.Root = &root;
    rope.Head = &head;
    rope.Build();
    ropes.push_back(&rope);
  }
  RopeSystem& system = scene.GetOrAddSystem<RopeSystem>();
  PhysicsWorld& physics = *scene.FindSystem<PhysicsWorld>();
  for (int i = 0; i < 200; ++i) {  // settled and asleep
    engine.Step(0.02f);
  }
  for (const Rope* rope : ropes) {
    if (!rope->Asleep()) {
      state.SkipWithError("a rope did not fall asleep");
      return;
    }
  }
  // A fixed step as the frame runs it: the ropes, then the physics world; only the ropes' part
  // is timed.
  double ropeSeconds = 0;
  auto fixedStep = [&] {
    const auto start = std::chrono::steady_clock::now();
    system.FixedStep(0.02f);
    ropeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    physics.FixedStep(0.02f);
  };
  for (auto _ : state) {
    fixedStep();
  }
  auto best = [&] {
    double b = 1e300;
    for (int r = 0; r < 5; ++r) {
      ropeSeconds = 0;
      for (int i = 0; i < 200; ++i) {
        fixedStep();
      }
      b = std::min(b, ropeSeconds / 200);
    }
    return b;
  };
  // Not alternated with its baseline: a rope woken to solve sleeps again only after a still
  // second, so the asleep figure comes first and the same ropes then solve every step.
  const double asleep = best();
  for (Rope* rope : ropes) {
    rope->CanSleep = false;
  }
  const double solved = best();
  state.counters["still_rope_us"] = asleep * 1e6 / kStillRopes;
  state.counters["solved_rope_us"] = solved * 1e6 / kStillRopes;
  state.counters["x_baseline"] = solved > 0 ? asleep / solved : 0;
  state.SetLabel("16 ropes hanging still; x_baseline: against the same ropes solved every step");
}
BENCHMARK(BM_StillRopeStep)->Unit(benchmark::kMicrosecond);

}  // namespace
