// Injection of 1,000 components as a scene load does it (every object exists, then each
// component is created and injected in hierarchy order), each with one Find field, against its
// baseline: the same 1,000 components without a marked field. The goal is <= 2 ms in all.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench_ratio.h"
#include "platform/core/core.h"
#include "platform/core/log.h"
#include "template/di/injected_mono.h"
#include "template/di/mono_di.h"
#include "template/di/register_framework_types.h"

namespace {

constexpr int kComponents = 1000;

class Target : public engine::Component {};

class Plain : public framework::InjectedMono {
 public:
  static void Describe(engine::TypeBuilder<Plain>& t) { t.Base<framework::InjectedMono>(); }
};

class Finder : public framework::InjectedMono {
 public:
  engine::Ref<Target> _target;
  static void Describe(engine::TypeBuilder<Finder>& t) {
    t.Base<framework::InjectedMono>();
    t.Field("_target", &Finder::_target, engine::Marker::Find);
  }
};

void Register() {
  static bool done = false;
  if (!done) {
    done = true;
    framework::RegisterFrameworkTypes();
    engine::TypeRegistry::Global().Register<Target>();
    engine::TypeRegistry::Global().Register<Plain>();
    engine::TypeRegistry::Global().Register<Finder>();
  }
}

// Builds the scene with creation held back, then times the release of the batch (creation and
// injection of every component).
template <class C>
double LoadOnce(engine::Engine& engine) {
  engine::Scene& scene = engine.NewScene("Bench", -1);
  scene.BeginAwakeBatch();
  scene.CreateObject("System").AddComponent<framework::MonoDI>();
  scene.CreateObject("Target").AddComponent<Target>();
  for (int i = 0; i < kComponents; ++i) {
    scene.CreateObject("Object " + std::to_string(i)).AddComponent<C>();
  }
  const auto start = std::chrono::steady_clock::now();
  scene.EndAwakeBatch();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <class C>
void RunInjection(benchmark::State& state) {
  Register();
  engine::Log::SetEcho(false);
  engine::Engine engine;
  for (auto _ : state) {
    state.SetIterationTime(LoadOnce<C>(engine));
  }
  double bestSubject = 1e300, bestBaseline = 1e300;
  for (int r = 0; r < 5; ++r) {
    bestSubject = std::min(bestSubject, LoadOnce<C>(engine));
    bestBaseline = std::min(bestBaseline, LoadOnce<Plain>(engine));
  }
  state.counters["x_baseline"] = bestSubject / bestBaseline;
  state.counters["baseline_ms"] = bestBaseline * 1e3;
  state.counters["best_ms"] = bestSubject * 1e3;
}

void BM_InjectThousandWithFind(benchmark::State& state) {
  RunInjection<Finder>(state);
  state.SetLabel("x_baseline: against 1,000 without a marked field");
}
void BM_InjectThousandPlain(benchmark::State& state) { RunInjection<Plain>(state); }

BENCHMARK(BM_InjectThousandWithFind)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InjectThousandPlain)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
