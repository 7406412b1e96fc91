/*
 * Plays a small multi-scene game built in code, frame by frame, so that progression can be checked
 * without scene assets. SetUp scripts the random source, points the game settings at a file in the
 * data folder and installs Build as the engine's scene builder; a test then calls UseBuild before
 * it enters a scene. The request helpers act on the progression component of the active scene and
 * step frames until the load is done. TearDown takes the hooks out again, because they live
 * outside the fixture.
 */
#include "progression_fixture.h"

#include <fstream>

#include "platform/sdk/attribution_sdk.h"
#include "platform/sdk/game_analytics_sdk.h"
#include "platform/sdk/game_settings.h"
#include "platform/sdk/publisher_sdk.h"
#include "platform/sdk/sdk_recorder.h"
#include "platform/sdk/social_sdk.h"
#include "template/analytics/analytics_sdk_provider.h"
#include "template/analytics/register_analytics_types.h"
#include "template/di/mono_di.h"
#include "template/di/register_framework_types.h"
#include "template/levels/first_scene.h"
#include "template/levels/random_range.h"
#include "template/levels/register_level_types.h"
#include "template/runtime/wait_system.h"

namespace levels_test {

void RegisterTypes() {
  // The registrations last for the whole process while SetUp runs per test, so the flag lets the
  // first call through and turns later ones into no-ops.
  static bool done = false;
  if (done) {
    return;
  }
  done = true;
  framework::RegisterFrameworkTypes();
  framework::RegisterAnalyticsTypes();
  framework::RegisterLevelTypes();
  testing_support::RegisterGameStandIns();
}

void ResetSdks() {
  engine::SocialSdk::Reset();
  engine::PublisherSdk::Reset();
  engine::GameAnalyticsSdk::Reset();
  engine::AttributionSdk::Reset();
  framework::AnalyticsSdkProvider::ResetRunState();
  // Clearing last leaves the recording empty whatever the resets above have put into it.
  engine::SdkRecorder::Clear();
}

void ProgressionTest::SetUp() {
  EngineTest::SetUp();
  RegisterTypes();
  ResetSdks();
  // The lambda captures this fixture, so TearDown has to replace the source before the object goes
  // away.
  framework::RandomRange::SetSource([this](int minInclusive, int maxExclusive) {
    DrawRanges.emplace_back(minInclusive, maxExclusive);
    // An empty script marks the test as failed but still returns the lower bound, a valid result
    // of the half-open range, so the run can go on.
    if (Draws.empty()) {
      ADD_FAILURE() << "an unscripted random draw";
      return minInclusive;
    }
    const int next = Draws.front();
    Draws.pop_front();
    return next;
  });
  // The path has to be set before UseAppToken, which writes to it.
  _settings = DataDir() / "game_settings.json";
  UseAppToken("");
  GetEngine().SetSceneBuilder(
      [this](engine::Scene& scene, const engine::BuildEntry&) { return Build(scene); });
}

void ProgressionTest::TearDown() {
  framework::RandomRange::SetSource({});
  engine::GameSettings::SetFile({});
  engine::SdkRecorder::Clear();
  EngineTest::TearDown();
}

void ProgressionTest::UseBuild(int sceneCount) {
  std::vector<engine::BuildEntry> entries;
  for (int i = 0; i < sceneCount; ++i) {
    entries.push_back({i == 0 ? "Loader" : "Level" + std::to_string(i), ""});
  }
  GetEngine().SetBuildList(std::move(entries));
}

void ProgressionTest::UseAppToken(const std::string& token) {
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is handed on.
  std::ofstream(_settings) << (token.empty() ? std::string("{}")
                                             : "{\"attributionAppToken\": \"" + token + "\"}");
  engine::GameSettings::SetFile(_settings);
}

bool ProgressionTest::Build(engine::Scene& scene) {
  Built.push_back(scene.BuildIndex());
  engine::SceneObject& system = scene.CreateObject("System");
  system.AddComponent<framework::MonoDI>();
  system.AddComponent<framework::WaitSystem>();
  system.AddComponent<game::GameCore>();
  system.AddComponent<game::SystemConfigs>();
  system.AddComponent<framework::SceneProgression>();
  // Read at every scene build, so a test has to change the flag before it enters the scene.
  if (WithAnalytics) {
    system.AddComponent<framework::AnalyticsHandler>();
  }
  if (scene.BuildIndex() == 0) {
    scene.CreateObject("Loader").AddComponent<framework::FirstScene>();
  }
  return true;
}

void ProgressionTest::Enter(int buildIndex) {
  ASSERT_TRUE(GetEngine().LoadSceneNow(buildIndex));
  StepFrames(1);
}

void ProgressionTest::RunLoader() {
  Enter(0);
  StepFrames(3);  // the routine's two waits, the load at the end of the third, the level's start
}

int ProgressionTest::RequestNext(bool isFinalRandom) {
  Progression().LoadNextScene(isFinalRandom);
  StepFrames(2);
  return Active();
}

int ProgressionTest::RequestReplay() {
  Progression().ReloadScene();
  StepFrames(2);
  return Active();
}

framework::SceneProgression& ProgressionTest::Progression() {
  auto* progression = GetScene().FindObjectOfType<framework::SceneProgression>();
  EXPECT_NE(progression, nullptr);
  return *progression;
}

framework::AnalyticsHandler& ProgressionTest::Analytics() {
  auto* handler = GetScene().FindObjectOfType<framework::AnalyticsHandler>();
  EXPECT_NE(handler, nullptr);
  return *handler;
}

// No test stores -999, so getting it back means that the key is missing.
std::int32_t ProgressionTest::Stored(const char* key, std::int32_t absent) {
  return GetEngine().GetPreferences().GetInt(key, absent);
}

void ProgressionTest::Store(const char* key, std::int32_t value) {
  GetEngine().GetPreferences().SetInt(key, value);
}

std::vector<std::string> ProgressionTest::Reports() const {
  std::vector<std::string> out;
  for (const std::string& line : engine::SdkRecorder::Lines()) {
    // Searching backwards from position 0 can match at the very start alone, which makes rfind a
    // prefix test.
    if (line.rfind("Publisher.Level", 0) == 0 || line.rfind("GameAnalytics.Add", 0) == 0) {
      out.push_back(line);
    }
  }
  return out;
}

std::size_t ProgressionTest::LevelStartsReported() const {
  return engine::SdkRecorder::Count("Publisher.LevelStart(");
}

}  // namespace levels_test
