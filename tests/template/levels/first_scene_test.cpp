/*
 * Runs the loader scene and checks its course over three frames: it waits in the first, starts the
 * SDKs and turns on shadows in the second, and sets the frame rate and requests the stored level
 * in the third. The recorder shows the order of the SDK calls, and Built holds the indices of the
 * scenes that were built. The build, the app token and the stored values have to be in place
 * before the loader runs, since it acts on them.
 */
#include "template/levels/first_scene.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/sdk/attribution_sdk.h"
#include "platform/sdk/publisher_sdk.h"
#include "platform/sdk/sdk_recorder.h"
#include "platform/sdk/social_sdk.h"
#include "progression_fixture.h"

namespace {

using levels_test::ProgressionTest;

using FirstSceneTest = ProgressionTest;

// With an app token the attribution calls follow after these four lines.
const std::vector<std::string> kSdkStartWithoutAttribution = {
    "Social.IsInitialized(result=false)",
    "Social.Init(onInitComplete=none, onHideGame=none, onAuthResponse=none)",
    "Publisher.GameStart()",
    "Publisher.HideDebugger()",
};

// Leaves out the GameAnalytics start, so its place among the other SDK lines is not fixed by these
// tests; the last test counts it.
std::vector<std::string> LinesExceptGameAnalyticsStart() {
  std::vector<std::string> out;
  for (const std::string& line : engine::SdkRecorder::Lines()) {
    if (line != "GameAnalytics.Initialize()") {
      out.push_back(line);
    }
  }
  return out;
}

TEST_F(FirstSceneTest, StartsTheSdksThenShadowsThenTheFrameRateThenLoadsTheStoredLevel) {
  UseBuild(4);
  UseAppToken("k2m4p6r8t0v1");
  engine::Application& app = GetEngine().GetApplication();
  // Sets the opposite of the expected value, so the later All can only come from the loader.
  app.SetShadows(engine::ShadowQuality::Disable);

  Enter(0);  // first frame: the routine waits
  EXPECT_TRUE(engine::SdkRecorder::CallsOf("Social").empty());
  StepFrames(1);  // second: SDKs and shadows
  // The recorded token shows only the last four of its twelve characters, which is why the full
  // value is checked through StartedConfig below.
  EXPECT_EQ(LinesExceptGameAnalyticsStart(),
            (std::vector<std::string>{
                "Social.IsInitialized(result=false)",
                "Social.Init(onInitComplete=none, onHideGame=none, onAuthResponse=none)",
                "Publisher.GameStart()",
                "Publisher.HideDebugger()",
                "Attribution.Config(appToken=********t0v1, environment=production, "
                "allowSuppressLogLevel=true)",
                "Attribution.SetLogLevel(logLevel=info)",
                "Attribution.SetSendInBackground(sendInBackground=true)",
                "Attribution.ComponentAwake(object=Attribution)",
                "Attribution.Start(appToken=********t0v1, environment=production, "
                "allowSuppressLogLevel=true, "
                "logLevel=info, sendInBackground=true)",
            }));
  EXPECT_FALSE(engine::PublisherSdk::IsDebuggerShown());
  ASSERT_TRUE(engine::AttributionSdk::StartedConfig().has_value());
  EXPECT_EQ(engine::AttributionSdk::StartedConfig()->AppToken(), "k2m4p6r8t0v1")
      << "the token of the settings";
  engine::SceneObject* host = GetScene().FindObject("Attribution");
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->Components().size(), 1u) << "an otherwise empty object";
  EXPECT_EQ(app.Shadows(), engine::ShadowQuality::All);
  // The frame rate and the load request belong to the next frame, so neither may show yet.
  EXPECT_EQ(app.TargetFrameRate(), -1);
  EXPECT_EQ(GetEngine().PendingSceneLoad(), std::nullopt);

  StepFrames(1);  // third: frame rate and the load request, carried out at the frame's end
  EXPECT_EQ(app.TargetFrameRate(), 60);
  EXPECT_EQ(Active(), 1);
  EXPECT_EQ(Built, (std::vector<int>{0, 1}));
}

TEST_F(FirstSceneTest, WithoutAnAppTokenTheAttributionSdkIsLeftAlone) {
  UseBuild(3);
  RunLoader();
  std::vector<std::string> sdkStart = LinesExceptGameAnalyticsStart();
  // Cuts off what the loaded level reports after the SDK start. A list that is too short would be
  // padded with empty strings and still fail the comparison.
  sdkStart.resize(kSdkStartWithoutAttribution.size());
  EXPECT_EQ(sdkStart, kSdkStartWithoutAttribution);
  EXPECT_TRUE(engine::SdkRecorder::CallsOf("Attribution").empty());
  EXPECT_FALSE(engine::AttributionSdk::StartedConfig().has_value());
  EXPECT_EQ(Active(), 1) << "the rest of the start goes on";
}

TEST_F(FirstSceneTest, AnAlreadyInitialisedSocialSdkOnlyHearsOfTheAppActivation) {
  engine::SocialSdk::Init({});
  // Clears the Init made just above, so that it is not taken for a call of the loader.
  engine::SdkRecorder::Clear();
  UseBuild(3);
  RunLoader();
  const std::vector<engine::SdkCall> social = engine::SdkRecorder::CallsOf("Social");
  ASSERT_EQ(social.size(), 2u);
  EXPECT_EQ(social[0].Line(), "Social.IsInitialized(result=true)");
  EXPECT_EQ(social[1].Line(), "Social.ActivateApp()");
}

TEST_F(FirstSceneTest, TheLoaderReportsNoLevelStartAndTheFirstLevelReportsOne) {
  UseBuild(4);
  Enter(0);
  // Enter has already run the first frame, so these two reach the load. Level 1 has had no frame
  // of its own yet and reports its start in the step further down.
  StepFrames(2);  // the loader's whole course, up to its load request
  EXPECT_EQ(LevelStartsReported(), 0u);
  EXPECT_EQ(engine::SdkRecorder::Count("GameAnalytics.AddProgressionEvent("), 0u);
  StepFrames(1);
  EXPECT_EQ(Active(), 1);
  EXPECT_EQ(Reports(), (std::vector<std::string>{
                           "Publisher.LevelStart(level=1, attempt=1, score=none)",
                           "GameAnalytics.AddProgressionEvent(status=start, progression01=0001)",
                       }));
}

TEST_F(FirstSceneTest, TheLoaderBringsTheStoredSceneIntoTheLevels) {
  constexpr int kScenes = 5;
  // Scene 0 is the loader, so five scenes leave levels 1 to 4. A stored 5 or 12 is brought down to
  // 4, and 0 or -3 is brought up to 1.
  const struct {
    const char* Case;
    std::int32_t Stored;
    int Loaded;
  } cases[] = {
      {"absent", -999, 1},
      {"zero", 0, 1},
      {"negative", -3, 1},
      {"first", 1, 1},
      {"middle", 3, 3},
      {"last", 4, 4},
      {"the scene count", kScenes, 4},
      {"far past", kScenes + 7, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    // The cases share one engine, so stored values and the list of built scenes have to be emptied
    // between them.
    GetEngine().GetPreferences().DeleteAll();
    // -999 marks the case in which nothing is stored.
    if (c.Stored != -999) {
      Store("CurrentScene", c.Stored);
    }
    Built.clear();
    UseBuild(kScenes);
    RunLoader();
    EXPECT_EQ(Active(), c.Loaded);
    EXPECT_EQ(Built, (std::vector<int>{0, c.Loaded}));
    // In the absent case the marker itself is expected back, which means that the loader loads
    // level 1 without writing the key. A corrected value, in contrast, is stored: after 12 the key
    // holds 4.
    if (c.Stored == -999 || c.Stored == c.Loaded) {
      EXPECT_EQ(Stored("CurrentScene"), c.Stored) << "an in-range value is left as it is";
    } else {
      EXPECT_EQ(Stored("CurrentScene"), c.Loaded);
    }
    EXPECT_FALSE(GetEngine().GetPreferences().HasKey("TotalFinishedScenes"))
        << "the loader counts nothing";
  }
}

TEST_F(FirstSceneTest, ABuildWithoutALevelSceneIsReportedAndNothingLoads) {
  // The single scene is the loader, so there is no level index to bring the stored value to.
  UseBuild(1);
  RunLoader();
  EXPECT_EQ(Active(), 0);
  EXPECT_EQ(Built, std::vector<int>{0});
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "no level scene"));
}

TEST_F(FirstSceneTest, AGameAnalyticsStartComesOnceAcrossTheLoaderAndTheLevels) {
  UseBuild(4);
  RunLoader();
  // A provider that started the SDK again for a later scene would raise the count on one of these
  // two moves.
  RequestNext();
  RequestReplay();
  EXPECT_EQ(engine::SdkRecorder::Count("GameAnalytics.Initialize("), 1u);
}

}  // namespace
