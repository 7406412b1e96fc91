#pragma once
// Each benchmark states its figure against a baseline measured in the same run: the subject and
// the baseline are timed in alternating blocks (the best block of each counts, which keeps a
// shared machine's noise out of the ratio) and the ratio goes into the counter "x_baseline".
// "cpu_x_baseline" is the same ratio of the process's CPU time over all its threads (what a
// software renderer's worker threads spend, which wall time hides on a busy machine).
#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>
#include <time.h>

namespace bench {

struct BlockTime {
  double wall = 1e300;  // seconds per call
  double cpu = 1e300;   // CPU seconds of every thread of the process per call
};

inline double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

template <class F>
BlockTime TimeBlock(F& f, int reps) {
  const double cpuStart = ProcessCpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < reps; ++i) {
    f();
  }
  BlockTime t;
  t.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / reps;
  t.cpu = (ProcessCpuSeconds() - cpuStart) / reps;
  return t;
}

// Times both in `rounds` alternating blocks of `reps` calls and stores subject / baseline as
// "x_baseline" (wall) and "cpu_x_baseline", with the best times per call in microseconds.
// Returns the best times of the subject and the baseline.
template <class S, class B>
std::pair<BlockTime, BlockTime> ReportRatio(benchmark::State& state, S&& subject, B&& baseline,
                                            int reps, int rounds = 5,
                                            const std::string& name = "x_baseline") {
  BlockTime s, b;
  for (int r = 0; r < rounds; ++r) {
    const BlockTime ts = TimeBlock(subject, reps);
    const BlockTime tb = TimeBlock(baseline, reps);
    s = {std::min(s.wall, ts.wall), std::min(s.cpu, ts.cpu)};
    b = {std::min(b.wall, tb.wall), std::min(b.cpu, tb.cpu)};
  }
  state.counters[name] = b.wall > 0 ? s.wall / b.wall : 0;
  if (name == "x_baseline") {
    state.counters["cpu_x_baseline"] = b.cpu > 0 ? s.cpu / b.cpu : 0;
    state.counters["baseline_us"] = b.wall * 1e6;
    state.counters["subject_us"] = s.wall * 1e6;
  }
  return {s, b};
}

}  // namespace bench
