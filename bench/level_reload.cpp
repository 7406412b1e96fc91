// Hot reload's latency: from a saved edit to the new scene running, as the window's watcher does
// it (look at the levels folder, load the files into a scratch scene, then load the scene), set
// against its baseline, a plain load of the same scene. Prints the ratio.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include <benchmark/benchmark.h>

#include "app/session/game_session.h"
#include "app/session/level_watcher.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace {

namespace fs = std::filesystem;

// A scratch copy of the shipped levels, so the benchmark may touch its files.
struct Levels {
  Levels() {
    root = fs::temp_directory_path() / ("buoyline-bench-reload-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::copy(BUOYLINE_SOURCE_LEVELS_DIR, root, fs::copy_options::recursive);
    prefs = root / "preferences.txt";
  }
  ~Levels() { fs::remove_all(root); }
  fs::path root;
  fs::path prefs;
};

constexpr int kScene = 5;  // Reef: a shark, a reef and a rope

void BM_PlainSceneLoad(benchmark::State& state) {
  engine::Log::SetEcho(false);
  Levels levels;
  engine::EngineOptions options;
  options.PreferencesFile = levels.prefs;
  engine::Engine engine(options);
  app::GameSession session(engine, levels.root);
  std::string error;
  if (!session.Open(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    engine.LoadSceneNow(kScene);
    engine.Step(1.0f / 60.0f);
  }
  engine::Log::Clear();
}

void BM_HotReloadAfterAnEdit(benchmark::State& state) {
  engine::Log::SetEcho(false);
  Levels levels;
  engine::EngineOptions options;
  options.PreferencesFile = levels.prefs;
  engine::Engine engine(options);
  app::GameSession session(engine, levels.root);
  std::string error;
  if (!session.Open(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine.LoadSceneNow(kScene);
  app::LevelWatcher watcher(engine, session);
  const fs::path file = levels.root / "scenes" / "reef.json";
  int tick = 0;
  watcher.PrintReloads = false;
  for (auto _ : state) {
    state.PauseTiming();
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(++tick));
    state.ResumeTiming();
    if (watcher.Poll() != app::LevelWatcher::Result::Reloaded) {
      state.SkipWithError("the edit did not reload the scene");
      break;
    }
    engine.Step(1.0f / 60.0f);
  }
  engine::Log::Clear();
}

BENCHMARK(BM_PlainSceneLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HotReloadAfterAnEdit)->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration to print the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      times[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto plain = reporter.times.find("BM_PlainSceneLoad");
  auto reload = reporter.times.find("BM_HotReloadAfterAnEdit");
  if (plain != reporter.times.end() && reload != reporter.times.end() && plain->second > 0) {
    std::fprintf(stderr,
                 "hot reload after an edit: %.2f ms, %.2f x a plain load of the scene (%.2f ms); "
                 "the window looks for edits every 200 ms\n",
                 reload->second, reload->second / plain->second, plain->second);
  }
  benchmark::Shutdown();
  return 0;
}
