#pragma once
// What the reader fuzz targets share: one quiet engine with every type registered, a loader over
// a scratch levels folder that holds the shipped prefabs and configs, and a way to hand bytes to
// the readers that only read files.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene_io/scene_loader.h"
#include "project/register_all_types.h"

namespace fuzz {

inline std::filesystem::path ShippedLevels() { return BUOYLINE_SOURCE_LEVELS_DIR; }

// A copy of the shipped levels folder in a scratch place, so targets may add their own files.
class Harness {
 public:
  static Harness& Get() {
    static Harness* harness = new Harness();  // lives for the whole run, as the fuzzer does
    return *harness;
  }

  engine::Engine& GetEngine() { return *_engine; }
  engine::SceneLoader& Loader() { return *_loader; }
  const std::filesystem::path& Levels() const { return _levels; }

  // Writes the input as `relative` inside the scratch levels folder; returns the full path.
  std::filesystem::path Put(const std::string& relative, const std::uint8_t* data,
                            std::size_t size) {
    const std::filesystem::path p = _levels / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return p;
  }

  // Loads the text as a scene and removes whatever it created, so every run starts empty.
  bool LoadScene(const std::string& text) {
    engine::Log::Clear();
    engine::Scene& scene = _engine->ActiveScene();
    const bool ok = _loader->LoadFromText(scene, text, "fuzz.json");
    while (!scene.Roots().empty()) {
      scene.DestroyImmediate(*scene.Roots().back());
    }
    return ok;
  }

 private:
  Harness() {
    engine::Log::SetEcho(false);
    _levels =
        std::filesystem::temp_directory_path() / ("buoyline-fuzz-" + std::to_string(::getpid()));
    std::filesystem::remove_all(_levels);
    std::filesystem::copy(ShippedLevels(), _levels, std::filesystem::copy_options::recursive);
    engine::EngineOptions options;
    options.PreferencesFile = _levels / "preferences.txt";
    _engine = std::make_unique<engine::Engine>(options);
    game::RegisterAllTypes();
    _loader = std::make_unique<engine::SceneLoader>(_levels);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Get()._levels, ec);
    });
  }

  std::filesystem::path _levels;
  std::unique_ptr<engine::Engine> _engine;
  std::unique_ptr<engine::SceneLoader> _loader;
};

}  // namespace fuzz
