// Every shipped level loaded (and run for a frame) a thousand times in one process: memory must
// stay flat. The resident size after round 100 (every cache warm) and after the last round may
// differ by less than 1 MB; under the leak sanitizer the run also ends with no leak.
// Usage: soak_levels <levels folder> [rounds, default 1000]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene_io/scene_loader.h"
#include "project/register_all_types.h"

namespace {

// Pages the allocator still holds but nobody uses are handed back first, so that only memory in
// use is compared.
long ResidentBytes() {
  ::malloc_trim(0);
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * ::sysconf(_SC_PAGESIZE);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: soak_levels <levels folder> [rounds]\n");
    return 2;
  }
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 1000;
  engine::Log::SetEcho(false);
  const auto scratch =
      std::filesystem::temp_directory_path() / ("buoyline-soak-" + std::to_string(::getpid()));
  std::filesystem::create_directories(scratch);
  int code = 0;
  {
    engine::EngineOptions options;
    options.PreferencesFile = scratch / "preferences.txt";
    engine::Engine engine(options);
    game::RegisterAllTypes();
    engine::SceneLoader loader(argv[1]);
    std::vector<engine::BuildEntry> build;
    std::string error;
    if (!loader.ReadBuildList("build.json", build, &error)) {
      std::fprintf(stderr, "soak: %s\n", error.c_str());
      return 1;
    }
    engine.SetBuildList(build);
    engine.SetSceneBuilder(loader.MakeBuilder());
    long warm = 0;
    for (int round = 1; round <= rounds && code == 0; ++round) {
      for (int index = 0; index < static_cast<int>(build.size()); ++index) {
        if (!engine.LoadSceneNow(index)) {
          std::fprintf(stderr, "soak: round %d: scene %d did not load\n", round, index);
          code = 1;
          break;
        }
        engine.Step(1.0f / 60.0f);
      }
      if (round == std::min(100, rounds)) {
        warm = ResidentBytes();
      }
    }
    const long last = ResidentBytes();
    const long growth = last - warm;
    std::printf(
        "soak: %d rounds of %zu scenes; resident %.2f MB after round %d, %.2f MB after "
        "the last (growth %+.3f MB)\n",
        rounds, build.size(), warm / 1048576.0, std::min(100, rounds), last / 1048576.0,
        growth / 1048576.0);
    if (code == 0 && growth >= 1048576) {
      std::fprintf(stderr, "soak: memory grew by 1 MB or more\n");
      code = 1;
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  return code;
}
