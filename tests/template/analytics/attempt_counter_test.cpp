#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics_fixture.h"
#include "template/analytics/zelvan_studio_provider_v3.h"

namespace {

using analytics_test::AnalyticsTest;
using analytics_test::Reports;
using framework::AnalyticsHandler;

// Keeps the Publisher calls alone, in recorded order, since a handler's reports reach
// GameAnalytics as well.
std::vector<std::string> PublisherLines() {
  std::vector<std::string> out;
  for (const engine::SdkCall& call : engine::SdkRecorder::CallsOf("Publisher")) {
    out.push_back(call.Line());
  }
  return out;
}

using AttemptCounter = AnalyticsTest;

TEST_F(AttemptCounter, StartsAndCompletionsMoveItFailuresAndRestartsReadIt) {
  // Level 1: start, loss, replay (dropped by the handler).
  AnalyticsHandler& first = NewSceneWithHandler();
  first.LevelStart(1);
  EXPECT_EQ(StoredAttempt(), 1);
  first.LevelFail(1);
  first.Restart(1);
  EXPECT_EQ(StoredAttempt(), 1) << "a fail leaves the count";
  // Level 1 again, won.
  AnalyticsHandler& second = NewSceneWithHandler();
  // The count carries over to the new scene's handler: the 1 stored by the first scene becomes 2
  // here.
  second.LevelStart(1);
  EXPECT_EQ(StoredAttempt(), 2);
  second.LevelFinish(1);
  EXPECT_EQ(StoredAttempt(), 0) << "a completion starts the count again";
  // Level 2.
  NewSceneWithHandler().LevelStart(2);
  EXPECT_EQ(StoredAttempt(), 1);

  EXPECT_EQ(PublisherLines(),
            (std::vector<std::string>{
                "Publisher.LevelStart(level=1, attempt=1, score=none)",
                "Publisher.LevelFail(level=1, attempt=1, score=none)",
                "Publisher.LevelStart(level=1, attempt=2, score=none)",
                "Publisher.LevelComplete(level=1, attempt=2, score=none, reward=none)",
                "Publisher.LevelStart(level=2, attempt=1, score=none)",
            }));
}

TEST_F(AttemptCounter, ARestartReadsTheCountWithoutMovingIt) {
  // Called on the provider itself, so no handler stands between the restart and its report.
  framework::ZelvanStudioProviderV3 provider;
  provider.LevelStart(3);
  provider.LevelStart(3);
  provider.Restart(3);
  EXPECT_EQ(StoredAttempt(), 2);
  EXPECT_EQ(PublisherLines().back(), "Publisher.LevelRestart(level=3, attempt=2, score=none)");
}

TEST_F(AttemptCounter, SurvivesARestartOfTheApp) {
  const std::filesystem::path file = GetEngine().GetPreferences().File();
  NewSceneWithHandler(5).LevelStart(5);
  NewSceneWithHandler(5).LevelStart(5);  // the player quits in the middle of level 5
  GetEngine().GetPreferences().Flush();  // as the app's exit (or that frame's end) does
  {
    engine::EngineOptions options;
    options.PreferencesFile = file;
    engine::Engine restarted(options);  // current while it lives; reads the stored file
    engine::Scene& scene = restarted.NewScene("Level", 5);
    scene.CreateObject("System").AddComponent<AnalyticsHandler>().LevelStart(5);
    EXPECT_EQ(restarted.GetPreferences().GetInt("Attempt", 0), 3);
  }
  EXPECT_EQ(PublisherLines().back(), "Publisher.LevelStart(level=5, attempt=3, score=none)");
}

TEST_F(AttemptCounter, AStoredCountAtTheTopOfTheRangeDoesNotOverflow) {
  constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
  // One more than this value does not fit a signed 32-bit integer, so the count has to stay where
  // it is.
  GetEngine().GetPreferences().SetInt("Attempt", top);
  framework::ZelvanStudioProviderV3().LevelStart(9);
  EXPECT_EQ(StoredAttempt(), top);
  EXPECT_EQ(PublisherLines().back(),
            "Publisher.LevelStart(level=9, attempt=2147483647, score=none)");
}

TEST_F(AttemptCounter, ACustomEventBecomesADebugEvent) {
  framework::ZelvanStudioProviderV3().CustomEvent("tutorial_done");
  EXPECT_EQ(Reports(), std::vector<std::string>{"Publisher.DebugEvent(message=tutorial_done)"});
  // A custom event must not even create the key.
  EXPECT_FALSE(GetEngine().GetPreferences().HasKey("Attempt"));
}

}  // namespace
