#include "levels_copy.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/game_executable.h"

namespace app_testing {

namespace fs = std::filesystem;

fs::path ShippedLevels() {
#ifdef BUOYLINE_SOURCE_LEVELS_DIR
  return BUOYLINE_SOURCE_LEVELS_DIR;
#else
  return "levels";
#endif
}

LevelsCopy::LevelsCopy(bool shippedBuild) : _root(_dir.Path() / "levels") {
  fs::copy(ShippedLevels(), _root, fs::copy_options::recursive);
  if (shippedBuild) {
    return;
  }
  fs::remove_all(_root / "demos");
  fs::create_directories(_root / "demos");
  // The loader keeps index 0 and the fixture gets index 1. Other copied scene files stay on disk,
  // only unlisted.
  WriteFile("build.json",
            R"({ "scenes": [ { "name": "Loader", "path": "scenes/loader.json" },
                             { "name": "Fixture", "path": "scenes/fixture.json" } ] })");
  WriteLevel(FirstLevel());
}

nlohmann::json LevelsCopy::FirstLevel() {
  std::ifstream in(ShippedLevels() / "scenes" / "first-catch.json");
  return nlohmann::json::parse(in);
}

void LevelsCopy::WriteLevel(const nlohmann::json& scene) const {
  WriteFile("scenes/fixture.json", scene.dump(2));
}

void LevelsCopy::WriteFile(const std::string& relative, const std::string& text) const {
  // An output stream does not create missing folders, so they are made first.
  fs::create_directories((_root / relative).parent_path());
  std::ofstream out(_root / relative, std::ios::binary | std::ios::trunc);
  out << text;
}

void LevelsCopy::WriteTrack(const std::string& name, const nlohmann::json& track) const {
  WriteFile("demos/" + name + ".json", track.dump(2));
}

std::string LevelsCopy::ReadFile(const std::string& relative) const {
  std::ifstream in(_root / relative, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace app_testing
