#pragma once
// A scratch copy of the shipped levels folder for the tool tests: the build cut down to the
// loader and one level scene that a test writes itself (built on the shipped level 1), and the
// demo tracks the test gives.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/engine_fixture.h"
#include "tests/support/game_executable.h"

namespace app_testing {

using testing_support::GameExecutable;

std::filesystem::path ShippedLevels();

class LevelsCopy {
 public:
  // With `shippedBuild` the copy keeps the shipped build and tracks; else its build is the loader
  // and scenes/fixture.json (a copy of the first level) and it has no tracks.
  explicit LevelsCopy(bool shippedBuild = false);
  const std::filesystem::path& Root() const { return _root; }
  // The shipped first level's scene, to be changed and written back as the copy's level.
  static nlohmann::json FirstLevel();
  // Writes the level scene at scenes/fixture.json (build index 1).
  void WriteLevel(const nlohmann::json& scene) const;
  void WriteFile(const std::string& relative, const std::string& text) const;
  void WriteTrack(const std::string& name, const nlohmann::json& track) const;
  std::string ReadFile(const std::string& relative) const;

 private:
  testing_support::TempDir _dir;
  std::filesystem::path _root;
};

}  // namespace app_testing
