#pragma once
// Builds of N scenes made in code: every scene carries a system root (MonoDI, WaitSystem,
// GameCore, SystemConfigs, SceneProgression, AnalyticsHandler), the loader at index 0 also a
// FirstScene. Random draws are scripted, the SDKs start from their program-start state and the
// game settings come from a file of the test's own.
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "template/analytics/analytics_handler.h"
#include "template/di/injected_mono.h"
#include "template/levels/scene_progression.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_stand_ins.h"

namespace levels_test {

// Framework, level, analytics and stand-in types, once per program.
void RegisterTypes();
// Every SDK, the recording and the game-analytics start flag back to program start.
void ResetSdks();

class ProgressionTest : public testing_support::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Build list "Loader", "Level1" .. "Level<n-1>", scenes built in code.
  void UseBuild(int sceneCount);
  // Game settings with this attribution app token (empty: none).
  void UseAppToken(const std::string& token);

  // Loads the scene now and runs its first frame (the start protocol).
  void Enter(int buildIndex);
  // From the loader: its start routine and the level it loads, started.
  void RunLoader();
  // A request on the active scene's progression, then the load and the new scene's first frame.
  int RequestNext(bool isFinalRandom = true);
  int RequestReplay();

  framework::SceneProgression& Progression();
  framework::AnalyticsHandler& Analytics();
  int Active() { return GetScene().BuildIndex(); }
  std::int32_t Stored(const char* key, std::int32_t absent = -999);
  void Store(const char* key, std::int32_t value);

  // The reports that went out, one line each (the game-analytics start left out).
  std::vector<std::string> Reports() const;
  std::size_t LevelStartsReported() const;

  std::vector<int> Built;                       // build index of every scene made, in order
  std::deque<int> Draws;                        // scripted results of the random draws
  std::vector<std::pair<int, int>> DrawRanges;  // the ranges asked for
  bool WithAnalytics = true;                    // put an AnalyticsHandler on the system root

 private:
  bool Build(engine::Scene& scene);
  std::filesystem::path _settings;
};

}  // namespace levels_test
