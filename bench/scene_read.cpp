// Reading a scene file (the file read and its JSON document, as the loader does before it builds
// anything) of 64k and 128k objects, each against the scene of half as many objects in the same
// run: "x_baseline" is the cost of a doubling, about 2 when reading is linear in the file's size
// (with nlohmann's parse callback it was quadratic: 128k objects took 6.5 s, 256k 48 s).
// Scenes of 32k, 64k and 128k objects are read; each object is a typical one (a name, a
// position, a component with fields).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "bench_ratio.h"
#include "platform/core/file_reading.h"
#include "platform/scene_io/scene_reading.h"

namespace {

std::string SceneText(int objects) {
  std::string text = "{\"objects\": [\n";
  for (int i = 0; i < objects; ++i) {
    text += (i ? ",\n" : "") + std::string("  {\"name\": \"Object") + std::to_string(i) +
            "\", \"position\": [" + std::to_string(i % 97) +
            ", 2.5, 0], \"components\": [{\"type\": \"BoxCollider\", \"fields\": {\"Size\": [1, "
            "0.5, 1], \"IsTrigger\": false}}]}";
  }
  return text + "\n]}\n";
}

// The scene files written in this run, by their object count; removed at the end.
struct SceneFiles {
  std::map<int, std::filesystem::path> Paths;
  ~SceneFiles() {
    std::error_code ec;
    for (const auto& [objects, path] : Paths) {
      std::filesystem::remove(path, ec);
    }
  }
} sceneFiles;

// The scene file of `objects` objects, written once per run.
const std::filesystem::path& SceneFile(int objects) {
  auto& files = sceneFiles.Paths;
  auto it = files.find(objects);
  if (it == files.end()) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("buoyline-bench-scene-" + std::to_string(::getpid()) + "-" +
                       std::to_string(objects) + ".json");
    std::ofstream(path, std::ios::binary) << SceneText(objects);
    it = files.emplace(objects, path).first;
  }
  return it->second;
}

void ReadScene(int objects) {
  std::string text, error;
  const std::filesystem::path& file = SceneFile(objects);
  if (engine::ReadWholeFile(file, engine::kMaxSceneFileBytes, text, error, "scene") !=
      engine::ReadResult::Read) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::abort();
  }
  benchmark::DoNotOptimize(engine::scene_io::Parse(text, "scene.json"));
}

void SceneReadDoubling(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  for (auto _ : state) {
    bench::ReportRatio(
        state, [&] { ReadScene(objects); }, [&] { ReadScene(objects / 2); }, 1, 3);
  }
  state.counters["objects"] = objects;
}

BENCHMARK(SceneReadDoubling)
    ->Arg(64 * 1024)
    ->Arg(128 * 1024)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
