#pragma once
// Every SDK back at its program-start state, the game-analytics start flag cleared, an empty
// recording, and handlers built the way scenes build them.
#include <string>
#include <vector>

#include "platform/sdk/attribution_sdk.h"
#include "platform/sdk/game_analytics_sdk.h"
#include "platform/sdk/publisher_sdk.h"
#include "platform/sdk/sdk_recorder.h"
#include "platform/sdk/social_sdk.h"
#include "template/analytics/analytics_handler.h"
#include "template/analytics/analytics_sdk_provider.h"
#include "tests/support/engine_fixture.h"

namespace analytics_test {

inline void ResetSdks() {
  engine::SocialSdk::Reset();
  engine::PublisherSdk::Reset();
  engine::GameAnalyticsSdk::Reset();
  engine::AttributionSdk::Reset();
  framework::AnalyticsSdkProvider::ResetRunState();
  engine::SdkRecorder::Clear();
}

// The recorded calls without the game-analytics start, which is tested on its own.
inline std::vector<std::string> Reports() {
  std::vector<std::string> out;
  for (const std::string& line : engine::SdkRecorder::Lines()) {
    if (line != "GameAnalytics.Initialize()") {
      out.push_back(line);
    }
  }
  return out;
}

class AnalyticsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetSdks();
  }
  void TearDown() override {
    engine::SdkRecorder::Clear();
    EngineTest::TearDown();
  }

  // A new scene with a handler on its system root, as every scene has one.
  framework::AnalyticsHandler& NewSceneWithHandler(int buildIndex = 1) {
    engine::Scene& scene = GetEngine().NewScene("Level", buildIndex);
    return scene.CreateObject("System").AddComponent<framework::AnalyticsHandler>();
  }

  std::int32_t StoredAttempt() { return GetEngine().GetPreferences().GetInt("Attempt", 0); }
};

}  // namespace analytics_test
