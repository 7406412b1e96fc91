// A firing of the signal bus to eight subscribers (components' operations, as the game
// subscribes them) against its baseline: eight direct std::function calls to the same
// operations. The goal is at most 2x.
#include <array>
#include <functional>
#include <memory>

#include <benchmark/benchmark.h>

#include "bench_ratio.h"
#include "template/signal/signal_bus.h"

namespace {

struct Ping : framework::ISignal {
  int Value = 0;
};

class Listener : public engine::Object {
 public:
  void OnPing(Ping p) { Sum += p.Value; }
  long Sum = 0;
};

struct Setup {
  framework::SignalBus Bus;
  std::array<Listener, 8> Listeners;
  std::array<std::function<void(Ping)>, 8> Direct;
  Setup() {
    for (Listener& l : Listeners) {
      Bus.Sub<Ping>({l, &Listener::OnPing});
    }
    for (std::size_t i = 0; i < Direct.size(); ++i) {
      Listener* l = &Listeners[i];
      Direct[i] = [l](Ping p) { l->OnPing(p); };
    }
  }
  void Fire() { Bus.Fire(Ping{{}, 1}); }
  void Call() {
    const Ping p{{}, 1};
    for (auto& f : Direct) {
      f(p);
    }
  }
};

void BM_BusFireEight(benchmark::State& state) {
  Setup s;
  for (auto _ : state) {
    s.Fire();
    benchmark::ClobberMemory();
  }
  bench::ReportRatio(
      state, [&] { s.Fire(); }, [&] { s.Call(); }, 200000);
  state.SetLabel("x_baseline: against eight direct std::function calls");
}
BENCHMARK(BM_BusFireEight);

void BM_EightDirectCalls(benchmark::State& state) {
  Setup s;
  for (auto _ : state) {
    s.Call();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EightDirectCalls);

}  // namespace
