/*
 * Tests for the thin layers over the social, publisher, analytics, attribution and haptics SDKs.
 * Calls made through a layer are written to a shared recorder as lines of text, and the tests
 * compare those lines, in order, with the expected ones. Some layers also keep state, such as
 * whether they have started, which is checked separately. Because state and recording are static,
 * the fixture resets them before each test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sdk/attribution_sdk.h"
#include "platform/sdk/game_analytics_sdk.h"
#include "platform/sdk/haptics_sdk.h"
#include "platform/sdk/publisher_sdk.h"
#include "platform/sdk/sdk_recorder.h"
#include "platform/sdk/social_sdk.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::SdkRecorder;

// Every SDK back at its program-start state and an empty recording.
class SdkLayers : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::SocialSdk::Reset();
    engine::PublisherSdk::Reset();
    engine::GameAnalyticsSdk::Reset();
    engine::AttributionSdk::Reset();
    // Cleared after the resets, so that a test starts with no lines whatever the steps before it
    // recorded.
    SdkRecorder::Clear();
  }
  void TearDown() override {
    SdkRecorder::Clear();
    EngineTest::TearDown();
  }
};

TEST_F(SdkLayers, SocialInitialisesOnceAndRecordsItsCalls) {
  EXPECT_FALSE(engine::SocialSdk::IsInitialized());
  engine::SocialSdk::Init();
  EXPECT_TRUE(engine::SocialSdk::IsInitialized());
  engine::SocialSdk::ActivateApp();
  engine::SocialSdk::LogAppEvent(engine::SocialSdk::SpentCreditsEvent, 1.0f, {{"level", 3}});
  engine::SocialSdk::LogAppEvent("level_start", 3.0f, {{"param", std::string("x")}});

  // The question itself is recorded with its answer, so it appears twice, first false and then
  // true. Optional callbacks show as "none", numbers have no trailing zeros, and text parameters
  // are quoted while whole numbers are not.
  EXPECT_EQ(SdkRecorder::Lines(),
            (std::vector<std::string>{
                "Social.IsInitialized(result=false)",
                "Social.Init(onInitComplete=none, onHideGame=none, onAuthResponse=none)",
                "Social.IsInitialized(result=true)",
                "Social.ActivateApp()",
                "Social.LogAppEvent(eventName=spent_credits, valueToSum=1, parameters={level:3})",
                "Social.LogAppEvent(eventName=level_start, valueToSum=3, parameters={param:\"x\"})",
            }));
}

TEST_F(SdkLayers, SocialRunsTheInitCompleteCallbackWhenGiven) {
  int completed = 0;
  engine::SocialInitCallbacks callbacks;
  callbacks.OnInitComplete = [&completed] { ++completed; };
  engine::SocialSdk::Init(callbacks);
  // The count is already 1 when Init returns, so the callback runs within the call and not in a
  // later frame.
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(SdkRecorder::Lines().back(),
            "Social.Init(onInitComplete=set, onHideGame=none, onAuthResponse=none)");
}

TEST_F(SdkLayers, PublisherRecordsLevelEventsAndHidesItsDebugger) {
  EXPECT_TRUE(engine::PublisherSdk::IsDebuggerShown());
  engine::PublisherSdk::GameStart();
  engine::PublisherSdk::HideDebugger();
  EXPECT_FALSE(engine::PublisherSdk::IsDebuggerShown());
  engine::PublisherSdk::DebugEvent("hello");
  engine::PublisherSdk::LevelStart(7, 1);
  engine::PublisherSdk::LevelComplete(7, 2);
  engine::PublisherSdk::LevelFail(8, 1, 40);
  engine::PublisherSdk::LevelRestart(8, 1);

  // Asking whether the debugger is shown leaves no line, unlike the social layer's question. A
  // score or reward that was not passed is written as "none", which keeps it apart from a real 0.
  EXPECT_EQ(SdkRecorder::Lines(),
            (std::vector<std::string>{
                "Publisher.GameStart()",
                "Publisher.HideDebugger()",
                "Publisher.DebugEvent(message=hello)",
                "Publisher.LevelStart(level=7, attempt=1, score=none)",
                "Publisher.LevelComplete(level=7, attempt=2, score=none, reward=none)",
                "Publisher.LevelFail(level=8, attempt=1, score=40)",
                "Publisher.LevelRestart(level=8, attempt=1, score=none)",
            }));
}

TEST_F(SdkLayers, GameAnalyticsCountsInitialisationsAndRecordsEvents) {
  engine::GameAnalyticsSdk::Initialize();
  engine::GameAnalyticsSdk::AddProgressionEvent(engine::ProgressionStatus::Start, "0003");
  engine::GameAnalyticsSdk::AddProgressionEvent(engine::ProgressionStatus::Complete, "0003");
  engine::GameAnalyticsSdk::AddProgressionEvent(engine::ProgressionStatus::Fail, "0004");
  engine::GameAnalyticsSdk::AddDesignEvent("Restart_0004");

  // The count is kept by the layer, apart from the recording, and reading it adds no line.
  EXPECT_EQ(engine::GameAnalyticsSdk::InitializeCount(), 1);
  // Level numbers travel as text, so the leading zeros of "0003" must arrive unchanged.
  EXPECT_EQ(SdkRecorder::Lines(),
            (std::vector<std::string>{
                "GameAnalytics.Initialize()",
                "GameAnalytics.AddProgressionEvent(status=start, progression01=0003)",
                "GameAnalytics.AddProgressionEvent(status=complete, progression01=0003)",
                "GameAnalytics.AddProgressionEvent(status=fail, progression01=0004)",
                "GameAnalytics.AddDesignEvent(eventId=Restart_0004)",
            }));
}

// The loader's start sequence: configuration, its setters, the host component, the start.
TEST_F(SdkLayers, AttributionStartKeepsTheConfigurationAndMasksTheToken) {
  // Building the configuration and calling its setters are recorded at once, before anything is
  // started, which is why they come first in the expected lines.
  engine::AttributionConfig config("a1b2c3d4e5f6", engine::AttributionEnvironment::Production,
                                   true);
  config.SetLogLevel(engine::AttributionLogLevel::Info);
  config.SetSendInBackground(true);
  GetScene().CreateObject("Attribution").AddComponent<engine::AttributionComponent>();
  // Adding the component records that it woke but does not start the SDK; only Start stores a
  // configuration.
  EXPECT_FALSE(engine::AttributionSdk::StartedConfig().has_value());
  engine::AttributionSdk::Start(config);

  EXPECT_EQ(SdkRecorder::Lines(),
            (std::vector<std::string>{
                "Attribution.Config(appToken=********e5f6, environment=production, "
                "allowSuppressLogLevel=true)",
                "Attribution.SetLogLevel(logLevel=info)",
                "Attribution.SetSendInBackground(sendInBackground=true)",
                "Attribution.ComponentAwake(object=Attribution)",
                "Attribution.Start(appToken=********e5f6, environment=production, "
                "allowSuppressLogLevel=true, logLevel=info, sendInBackground=true)",
            }));
  // The stored configuration keeps the full token, as the SDK needs it; only the recorded text is
  // masked.
  const auto started = engine::AttributionSdk::StartedConfig();
  ASSERT_TRUE(started.has_value());
  EXPECT_EQ(started->AppToken(), "a1b2c3d4e5f6");
  EXPECT_TRUE(started->SendInBackground());
  // The token has 12 characters, so 8 are starred and e5f6 stays. None of the lines may contain
  // those first 8.
  for (const std::string& line : SdkRecorder::Lines()) {
    EXPECT_EQ(line.find("a1b2c3d4"), std::string::npos) << line;
  }
}

TEST_F(SdkLayers, TokenMaskKeepsOnlyTheLastFourCharacters) {
  EXPECT_EQ(engine::AttributionConfig::MaskToken(""), "");
  // A token of four characters or fewer has nothing to hide in front of the last four, so it is
  // starred completely. With five, one star is followed by the last four.
  EXPECT_EQ(engine::AttributionConfig::MaskToken("abcd"), "****");
  EXPECT_EQ(engine::AttributionConfig::MaskToken("abcde"), "*bcde");
}

TEST_F(SdkLayers, HapticsRecordsTheImpactAndItsOptions) {
  engine::HapticsSdk::PlayImpact(engine::HapticImpact::Light, false, false, nullptr, -1);
  // A null host is written as "none", and the controller id of -1 is passed on as it is.
  EXPECT_EQ(SdkRecorder::Lines(),
            (std::vector<std::string>{"Haptics.PlayImpact(impact=light, vibrateFallback=false, "
                                      "controllerRumble=false, host=none, controllerId=-1)"}));
}

TEST_F(SdkLayers, HapticsHandsEveryImpactToTheDeviceWhereThereIsOne) {
  std::vector<engine::HapticImpact> played;
  // The device holds a reference to the local list, so it must be removed before this test ends.
  // The fixture does not reset haptics, which makes the null call below necessary.
  engine::HapticsSdk::SetDevice([&](engine::HapticImpact i) { played.push_back(i); });
  engine::HapticsSdk::PlayImpact(engine::HapticImpact::Light, false, false, nullptr, -1);
  engine::HapticsSdk::PlayImpact(engine::HapticImpact::Heavy, true, false, nullptr, 0);
  engine::HapticsSdk::SetDevice(nullptr);
  // Played with no device set, so it must not reach the list: two impacts are played but three are
  // recorded.
  engine::HapticsSdk::PlayImpact(engine::HapticImpact::Medium, false, false, nullptr, -1);
  EXPECT_EQ(played, (std::vector<engine::HapticImpact>{engine::HapticImpact::Light,
                                                       engine::HapticImpact::Heavy}));
  EXPECT_EQ(SdkRecorder::Lines().size(), 3u);  // recorded all the same
}

}  // namespace
