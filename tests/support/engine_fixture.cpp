/*
 * Gives each engine test its own engine and its own temporary folder, made in that order of need
 * and removed in reverse.
 */
#include "tests/support/engine_fixture.h"

#include <atomic>
#include <random>
#include <string>

#include <unistd.h>

namespace testing_support {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  // The process id separates test programs running side by side, and the counter separates folders
  // within one program.
  _path = std::filesystem::temp_directory_path() /
          ("buoyline-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(rd()));
  std::filesystem::create_directories(_path);
}

TempDir::~TempDir() {
  // With an error code a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(_path, ec);
}

void EngineTest::SetUp() {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  _dir = std::make_unique<TempDir>();
  engine::EngineOptions options;
  options.PreferencesFile = _dir->Path() / "preferences.txt";
  _engine = std::make_unique<engine::Engine>(options);
}

void EngineTest::TearDown() {
  // The engine goes first, because its preferences file lies in the folder.
  _engine.reset();
  _dir.reset();
}

void EngineTest::StepFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) {
    _engine->Step(dt);
  }
}

}  // namespace testing_support
