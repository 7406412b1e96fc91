// The shipped build list and its scenes, loaded from the repository's levels folder with the
// game's real types.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/scene_io/scene_loader.h"
#include "platform/sdk/attribution_sdk.h"
#include "platform/sdk/game_analytics_sdk.h"
#include "platform/sdk/game_settings.h"
#include "platform/sdk/publisher_sdk.h"
#include "platform/sdk/sdk_recorder.h"
#include "platform/sdk/social_sdk.h"
#include "project/configs/system_configs.h"
#include "project/core/game_core.h"
#include "project/register_all_types.h"
#include "template/analytics/analytics_handler.h"
#include "template/analytics/analytics_sdk_provider.h"
#include "template/di/mono_di.h"
#include "template/levels/first_scene.h"
#include "template/levels/scene_progression.h"
#include "template/runtime/wait_system.h"
#include "tests/support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

// An empty path is refused first, since joining it with the file name would look in the working
// folder.
bool HoldsBuildList(const fs::path& dir) { return !dir.empty() && fs::exists(dir / "build.json"); }

// The build's compile definition, else $BUOYLINE_LEVELS_DIR, else the first folder upwards from
// the working folder that holds levels/build.json.
fs::path LevelsFolder() {
#ifdef BUOYLINE_SOURCE_LEVELS_DIR
  // A compiled-in folder without a build list is passed over, so the search goes on to the
  // environment variable.
  if (HoldsBuildList(BUOYLINE_SOURCE_LEVELS_DIR)) {
    return BUOYLINE_SOURCE_LEVELS_DIR;
  }
#endif
  // The null test comes first because a path cannot be made from a null pointer.
  if (const char* env = std::getenv("BUOYLINE_LEVELS_DIR"); env && HoldsBuildList(env)) {
    return env;
  }
  // From /a/b this tries /a/b/levels, then /a/levels, then /levels.
  for (fs::path dir = fs::current_path(); !dir.empty(); dir = dir.parent_path()) {
    if (HoldsBuildList(dir / "levels")) {
      return dir / "levels";
    }
    // The root folder is its own parent, so without this stop the loop would never end.
    if (dir == dir.parent_path()) {
      break;
    }
  }
  // An empty path means nothing was found; SetUp turns that into a failure with instructions.
  return {};
}

// Runs the shipped build on the real types with the SDK state reset, and reads what the game
// reported from the recorder's lines.
class LoaderSceneFile : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game::RegisterAllTypes();
    // The SDKs and the provider keep static state that outlives a test, so a start made by an
    // earlier test would change what is recorded here. The recorder is cleared after the resets,
    // which also drops anything they record.
    engine::SocialSdk::Reset();
    engine::PublisherSdk::Reset();
    engine::GameAnalyticsSdk::Reset();
    engine::AttributionSdk::Reset();
    framework::AnalyticsSdkProvider::ResetRunState();
    engine::SdkRecorder::Clear();
    _levels = LevelsFolder();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // levels folder.
    ASSERT_FALSE(_levels.empty())
        << "levels/build.json not found: define BUOYLINE_SOURCE_LEVELS_DIR for this "
           "test, set BUOYLINE_LEVELS_DIR, or run it from inside the repository";
    _loader = std::make_unique<engine::SceneLoader>(_levels);
    std::string error;
    std::vector<engine::BuildEntry> build;
    ASSERT_TRUE(_loader->ReadBuildList("build.json", build, &error)) << error;
    GetEngine().SetBuildList(build);
    GetEngine().SetSceneBuilder(_loader->MakeBuilder());
    // Set before any scene is loaded, because the loader scene starts the SDKs that read these
    // settings.
    engine::GameSettings::SetFile(_levels / "configs" / "game_settings.json");
  }

  void TearDown() override {
    // The settings file is static too, so it is unset here to keep it from reaching the next test.
    engine::GameSettings::SetFile({});
    engine::SdkRecorder::Clear();
    EngineTest::TearDown();
  }

  int Active() { return GetScene().BuildIndex(); }
  // The level reports that went out, one line each.
  static std::vector<std::string> Reports() {
    std::vector<std::string> out;
    for (const std::string& line : engine::SdkRecorder::Lines()) {
      // A reverse search limited to position 0 is a starts-with test. The first prefix covers
      // every publisher call whose name begins with Level, such as LevelStart.
      if (line.rfind("Publisher.Level", 0) == 0 ||
          line.rfind("GameAnalytics.AddProgressionEvent", 0) == 0) {
        out.push_back(line);
      }
    }
    return out;
  }
  static std::size_t LevelStartsReported() {
    return engine::SdkRecorder::Count("Publisher.LevelStart(");
  }

  fs::path _levels;
  std::unique_ptr<engine::SceneLoader> _loader;
};

TEST_F(LoaderSceneFile, TheBuildOpensWithTheLoaderAndEveryEntryLoads) {
  const std::vector<engine::BuildEntry>& build = GetEngine().BuildList();
  ASSERT_GE(build.size(), 2u) << "the loader and at least one level";
  EXPECT_EQ(build[0].Name, "Loader");
  EXPECT_EQ(build[0].Path, "scenes/loader.json");
  for (int index = 0; index < GetEngine().SceneCountInBuildSettings(); ++index) {
    SCOPED_TRACE(build[static_cast<std::size_t>(index)].Path);
    // Each entry gets its own scene, destroyed before the next one loads. No frames are stepped:
    // this checks what the files hold, not how they run.
    engine::Scene scene(GetEngine(), "check", index);
    std::string error;
    ASSERT_TRUE(_loader->Load(scene, build[static_cast<std::size_t>(index)].Path, &error)) << error;
    auto* root = scene.FindObjectOfType<framework::MonoDI>();
    ASSERT_NE(root, nullptr) << "every scene carries a system root";
    // The components are looked up on the object that carries MonoDI, so having them elsewhere in
    // the scene is not enough.
    engine::SceneObject& system = root->GetSceneObject();
    EXPECT_NE(system.GetComponent<framework::SceneProgression>(), nullptr);
    EXPECT_NE(system.GetComponent<framework::AnalyticsHandler>(), nullptr);
    EXPECT_NE(system.GetComponent<framework::WaitSystem>(), nullptr);
    EXPECT_NE(system.GetComponent<game::GameCore>(), nullptr);
    EXPECT_NE(system.GetComponent<game::SystemConfigs>(), nullptr);
  }
}

TEST_F(LoaderSceneFile, TheLoaderStartsTheSdksAndLoadsTheStoredLevelReportingNoLevelStart) {
  ASSERT_TRUE(GetEngine().LoadSceneNow(0));
  ASSERT_NE(GetScene().FindObjectOfType<framework::FirstScene>(), nullptr);
  StepFrames(3);  // the loader's course, up to the load at the end of its third frame
  EXPECT_EQ(Active(), 1);
  EXPECT_EQ(LevelStartsReported(), 0u) << "nothing reported from the loader";

  const std::vector<std::string> lines = engine::SdkRecorder::Lines();
  // The whole sequence is compared, so an extra, missing or reordered call fails. The app token is
  // expected in masked form, with just its last four characters readable.
  const std::vector<std::string> expectedStart = {
      "Social.IsInitialized(result=false)",
      "Social.Init(onInitComplete=none, onHideGame=none, onAuthResponse=none)",
      "Publisher.GameStart()",
      "Publisher.HideDebugger()",
      "Attribution.Config(appToken=********e5f6, environment=production, "
      "allowSuppressLogLevel=true)",
      "Attribution.SetLogLevel(logLevel=info)",
      "Attribution.SetSendInBackground(sendInBackground=true)",
      "Attribution.ComponentAwake(object=Attribution)",
      "Attribution.Start(appToken=********e5f6, environment=production, "
      "allowSuppressLogLevel=true, "
      "logLevel=info, sendInBackground=true)",
  };
  std::vector<std::string> sdkStart;
  for (const std::string& line : lines) {
    // GameAnalytics lines are left out of the sequence, so their place among the others is not
    // fixed; its initialisation is only counted below.
    if (line.rfind("GameAnalytics.", 0) != 0) {
      sdkStart.push_back(line);
    }
  }
  EXPECT_EQ(sdkStart, expectedStart);
  EXPECT_EQ(engine::SdkRecorder::Count("GameAnalytics.Initialize("), 1u);
  EXPECT_EQ(GetEngine().GetApplication().TargetFrameRate(), 60);

  // The level is active after three frames but has reported nothing yet, hence the zero above; its
  // report needs this fourth frame.
  StepFrames(1);  // the level's own start reports the first level
  // One start goes to each of the two services, and the second writes level 1 padded to four
  // digits.
  EXPECT_EQ(Reports(), (std::vector<std::string>{
                           "Publisher.LevelStart(level=1, attempt=1, score=none)",
                           "GameAnalytics.AddProgressionEvent(status=start, progression01=0001)",
                       }));
  // The reports can be right while something was logged as an error on the way, so the log is
  // checked separately.
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

}  // namespace
