/*
 * Finds the game from an environment variable or else by climbing from the running test's own
 * path, one folder at a time.
 */
#include "tests/support/game_executable.h"

#include <cstdlib>
#include <system_error>

namespace testing_support {

namespace fs = std::filesystem;

fs::path GameExecutable() {
  // An empty variable counts as unset; a set one is returned without checking that the file
  // exists.
  if (const char* env = std::getenv("BUOYLINE_EXE"); env && *env) {
    return env;
  }
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) {
    return {};
  }
  // The test sits somewhere under <build>/tests; the game is <build>/src/app/buoyline.
  for (fs::path dir = self.parent_path(); !dir.empty() && dir != dir.root_path();
       dir = dir.parent_path()) {
    fs::path candidate = dir / "src" / "app" / "buoyline";
    if (fs::exists(candidate)) {
      return candidate;
    }
  }
  return {};
}

}  // namespace testing_support
