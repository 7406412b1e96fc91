/*
 * Checks how the provider turns level reports into GameAnalytics calls, by comparing the lines
 * that the SDK recorder keeps. The SDK's state outlives a single provider, so the tests of reports
 * build the provider first, clear the recorder and only then make the calls under test.
 */
#include "template/analytics/analytics_sdk_provider.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics_fixture.h"

namespace {

using analytics_test::AnalyticsTest;
using analytics_test::Reports;
using framework::AnalyticsSdkProvider;

using GameAnalyticsProvider = AnalyticsTest;

TEST_F(GameAnalyticsProvider, TheSdkIsInitialisedOnceAcrossScenes) {
  for (int scene = 0; scene < 4; ++scene) {
    framework::AnalyticsHandler& handler = NewSceneWithHandler(scene);
    handler.LevelStart(scene);
  }
  AnalyticsSdkProvider another;  // a provider built outside any handler changes nothing either
  // Four scene handlers and one provider on its own have run by now, yet both the SDK's own
  // counter and the recorded lines must show a single start.
  EXPECT_EQ(engine::GameAnalyticsSdk::InitializeCount(), 1);
  EXPECT_EQ(engine::SdkRecorder::Count("GameAnalytics.Initialize("), 1u);
  EXPECT_EQ(engine::SdkRecorder::Lines().front(), "GameAnalytics.Initialize()")
      << "initialised before its first report";
}

// The width of four counts digits only and the sign comes on top, so -3 gives the five characters
// -0003. Longer numbers are not cut, as 12345 shows.
TEST(LevelString, HasAtLeastFourDigitsWithLeadingZeros) {
  const struct {
    std::int32_t Level;
    const char* Text;
  } cases[] = {
      {0, "0000"},
      {3, "0003"},
      {7, "0007"},
      {12, "0012"},
      {999, "0999"},
      {1000, "1000"},
      {10000, "10000"},
      {12345, "12345"},
      {-3, "-0003"},
      {std::numeric_limits<std::int32_t>::max(), "2147483647"},
      {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AnalyticsSdkProvider::LevelString(c.Level), c.Text) << c.Level;
  }
}

TEST_F(GameAnalyticsProvider, EachReportBecomesAProgressionEventOfTheLevelString) {
  AnalyticsSdkProvider provider;
  engine::SdkRecorder::Clear();
  provider.LevelStart(3);
  provider.LevelFinish(10000);
  provider.FailLevel(12);
  // Restart yields two lines, a design event and then a fail of the same level, so four calls make
  // five lines.
  provider.Restart(3);
  EXPECT_EQ(Reports(),
            (std::vector<std::string>{
                "GameAnalytics.AddProgressionEvent(status=start, progression01=0003)",
                "GameAnalytics.AddProgressionEvent(status=complete, progression01=10000)",
                "GameAnalytics.AddProgressionEvent(status=fail, progression01=0012)",
                "GameAnalytics.AddDesignEvent(eventId=Restart_0003)",
                "GameAnalytics.AddProgressionEvent(status=fail, progression01=0003)",
            }));
}

TEST_F(GameAnalyticsProvider, ACustomEventBecomesADesignEventOfThatName) {
  AnalyticsSdkProvider provider;
  engine::SdkRecorder::Clear();
  provider.CustomEvent("shop_opened");
  EXPECT_EQ(Reports(),
            std::vector<std::string>{"GameAnalytics.AddDesignEvent(eventId=shop_opened)"});
}

}  // namespace
