#pragma once
// Each benchmark states its figure against a baseline measured in the same run: the subject and
// the baseline are timed in alternating blocks (the best block of each counts, which keeps a
// shared machine's noise out of the ratio) and the ratio goes into the counter "x_baseline".
#include <algorithm>
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

namespace bench {

// Seconds per call of `f`, the best of `rounds` blocks of `reps` calls.
template <class F>
double BestBlock(F& f, int reps) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < reps; ++i) {
    f();
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / reps;
}

// Times both and stores subject / baseline as "x_baseline", and the baseline's own time per
// call in microseconds as "baseline_us".
template <class S, class B>
void ReportRatio(benchmark::State& state, S&& subject, B&& baseline, int reps, int rounds = 5) {
  double bestSubject = 1e300, bestBaseline = 1e300;
  for (int r = 0; r < rounds; ++r) {
    bestSubject = std::min(bestSubject, BestBlock(subject, reps));
    bestBaseline = std::min(bestBaseline, BestBlock(baseline, reps));
  }
  state.counters["x_baseline"] = bestBaseline > 0 ? bestSubject / bestBaseline : 0;
  state.counters["baseline_us"] = bestBaseline * 1e6;
  state.counters["subject_us"] = bestSubject * 1e6;
}

}  // namespace bench
