/*
 * Covers two providers by calling them directly, without a handler: one logs social app events and
 * the other writes coloured lines to the engine log. The first is judged by the recorder's lines
 * and the second by the log's entries.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics_fixture.h"
#include "platform/core/log.h"
#include "template/analytics/logger_analytics.h"
#include "template/analytics/zelvan_studio_provider_v2.h"

namespace {

using analytics_test::AnalyticsTest;
using analytics_test::Reports;

using SocialProvider = AnalyticsTest;

TEST_F(SocialProvider, InitialisesTheSdkWithoutCallbacksOnlyWhenItIsNotYet) {
  framework::ZelvanStudioProviderV2 first;
  // The SDK's state is shared between providers, so the second one finds it initialised and adds
  // its question but no Init.
  framework::ZelvanStudioProviderV2 second;
  EXPECT_EQ(Reports(), (std::vector<std::string>{
                           "Social.IsInitialized(result=false)",
                           "Social.Init(onInitComplete=none, onHideGame=none, onAuthResponse=none)",
                           "Social.IsInitialized(result=true)",
                       }));
}

TEST_F(SocialProvider, EveryLevelReportLogsSpentCreditsThenItsOwnEvent) {
  framework::ZelvanStudioProviderV2 provider;
  const struct {
    // The four reports share one signature, so a member pointer lets the same loop run them.
    void (framework::ZelvanStudioProviderV2::*Report)(std::int32_t);
    const char* Event;
  } cases[] = {
      {&framework::ZelvanStudioProviderV2::LevelStart, "level_start"},
      {&framework::ZelvanStudioProviderV2::LevelFinish, "level_finish"},
      {&framework::ZelvanStudioProviderV2::FailLevel, "level_fail"},
      {&framework::ZelvanStudioProviderV2::Restart, "level_restart"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Event);
    // Drops the lines of the constructor or of the case before, which leaves exactly the two
    // events of this report.
    engine::SdkRecorder::Clear();
    (provider.*c.Report)(7);
    // The level serves twice: spent_credits has the value 1 and the report's own event has the
    // value 7, while both carry level:7 as parameter.
    EXPECT_EQ(Reports(),
              (std::vector<std::string>{
                  "Social.LogAppEvent(eventName=spent_credits, valueToSum=1, parameters={level:7})",
                  std::string("Social.LogAppEvent(eventName=") + c.Event +
                      ", valueToSum=7, parameters={level:7})",
              }));
  }
}

TEST_F(SocialProvider, ACustomEventLogsSpentCreditsWithTheIdAsParameter) {
  framework::ZelvanStudioProviderV2 provider;
  engine::SdkRecorder::Clear();
  // The id ends up as a quoted parameter and not as an event name, so this gives one line where a
  // level report gives two.
  provider.CustomEvent("shop_opened");
  EXPECT_EQ(Reports(),
            std::vector<std::string>{"Social.LogAppEvent(eventName=spent_credits, valueToSum=1, "
                                     "parameters={param:\"shop_opened\"})"});
}

using LoggerProvider = AnalyticsTest;

TEST_F(LoggerProvider, WritesOneRedInformationLinePerReport) {
  framework::LoggerAnalytics logger;
  logger.CustomEvent("tap");
  logger.LevelStart(3);
  logger.LevelFinish(12);
  logger.FailLevel(10000);
  logger.Restart(4);
  std::vector<std::string> lines;
  for (const engine::LogEntry& entry : engine::Log::Entries()) {
    EXPECT_EQ(entry.Level, engine::LogLevel::Info);
    lines.push_back(entry.Text);
  }
  // Levels keep their plain digits here, without leading zeros: 3 gives LevelStart_3.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "<color=red>Custom_tap</color>",
                       "<color=red>LevelStart_3</color>",
                       "<color=red>LevelFinish_12</color>",
                       "<color=red>FailLevel_10000</color>",
                       "<color=red>Restart_4</color>",
                   }));
  EXPECT_TRUE(engine::SdkRecorder::Lines().empty());
}

}  // namespace
