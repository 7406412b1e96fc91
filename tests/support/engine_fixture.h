#pragma once
// A fresh engine per test: preferences in a temporary folder, the log cleared and quiet, and
// helpers to step frames at a fixed dt.
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace testing_support {

// A temporary folder removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  engine::Engine& GetEngine() { return *_engine; }
  engine::Scene& GetScene() { return _engine->ActiveScene(); }
  void StepFrames(int frames, float dt = 1.0f / 60.0f);
  // Steps until the predicate holds or the frame limit is reached; returns whether it held.
  template <class F>
  bool StepUntil(F&& predicate, int maxFrames, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < maxFrames; ++i) {
      if (predicate()) {
        return true;
      }
      _engine->Step(dt);
    }
    return predicate();
  }
  const std::filesystem::path& DataDir() const { return _dir->Path(); }

 private:
  std::unique_ptr<TempDir> _dir;
  std::unique_ptr<engine::Engine> _engine;
};

}  // namespace testing_support
