// The shipped finish screens and HUD, played in the shipped levels with the game's real types:
// a finger presses the screens' buttons through the pointer and the UI raycast.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/draw_list_builder.h"
#include "platform/scene_io/scene_loader.h"
#include "platform/sdk/sdk_recorder.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "project/register_all_types.h"
#include "template/ads/ads_system.h"
#include "template/di/mono_di.h"
#include "template/ui/finish_level_handler.h"
#include "template/ui/start_menu.h"
#include "tests/support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

class ShippedScreens : public testing_support::EngineTest {
 protected:
  // The types are registered before any scene is read, because scene files name their components
  // by type. With the build list and the builder set, loading by build index reads the shipped
  // files.
  void SetUp() override {
    EngineTest::SetUp();
    game::RegisterAllTypes();
    engine::SdkRecorder::Clear();
    fs::path levels = BUOYLINE_SOURCE_LEVELS_DIR;
    _loader = std::make_unique<engine::SceneLoader>(levels);
    std::vector<engine::BuildEntry> build;
    std::string error;
    ASSERT_TRUE(_loader->ReadBuildList("build.json", build, &error)) << error;
    GetEngine().SetBuildList(build);
    GetEngine().SetSceneBuilder(_loader->MakeBuilder());
  }
  void TearDown() override {
    engine::SdkRecorder::Clear();
    EngineTest::TearDown();
  }

  // The two frames after the load let the scene's start-up run before a test looks at it. A failed
  // ASSERT in a helper returns from the helper only, so the test body carries on.
  void Enter(int buildIndex) {
    ASSERT_TRUE(GetEngine().LoadSceneNow(buildIndex));
    StepFrames(2);
  }
  // Stands in for gameplay: sends the finish signal through the scene's own MonoDI, so the screens
  // and reports react as to a real end of level.
  void Fire(bool isWin, int points) {
    framework::FinishLevelHandler::FinishSignal s;
    s.IsWin = isWin;
    s.AmountOfPoints = points;
    s.ShowPoints = true;
    framework::MonoDI::InstanceIn(GetScene())->Signal().Fire(s);
  }
  // A tap at the centre of a UI object: pressed in one frame, released in the next.
  void Tap(const std::string& path) {
    engine::SceneObject* o = GetScene().FindObject(path);
    ASSERT_NE(o, nullptr) << path;
    // A hidden button fails here with its path, instead of as a tap that does nothing.
    ASSERT_TRUE(o->ActiveInHierarchy()) << path;
    engine::Rect r = o->GetComponent<engine::RectTransform>()->ScreenRect();
    // The centre in screen units: a rect at X 100 with width 60 is pressed at X 130.
    engine::Vector2 at{r.X + r.Width / 2, r.Y + r.Height / 2};
    GetEngine().GetInput().QueuePointerDown(at);
    // Stepping between down and up puts them in separate frames, so the UI sees a press and then a
    // release.
    StepFrames(1);
    GetEngine().GetInput().QueuePointerUp(at);
    StepFrames(1);
  }
  // A missing object counts as not shown, the same as an inactive one.
  bool Shown(const std::string& path) {
    engine::SceneObject* o = GetScene().FindObject(path);
    return o && o->ActiveInHierarchy();
  }
  std::string TextAt(const std::string& path) {
    engine::SceneObject* o = GetScene().FindObject(path);
    engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
    // A missing object or text yields a string naming the path, so a comparison fails readably
    // instead of dereferencing null.
    return t ? t->GetText() : "<no text at " + path + ">";
  }
  // Callers end the prefix with the opening bracket, so a longer call name that starts the same
  // way is not counted.
  std::size_t Reported(const std::string& prefix) { return engine::SdkRecorder::Count(prefix); }

  std::unique_ptr<engine::SceneLoader> _loader;
};

TEST_F(ShippedScreens, AWinShowsItsScreenAndNextOpensTheFollowingLevelWithTheCoins) {
  Enter(1);
  EXPECT_FALSE(Shown("Hud/CoinPanel"));
  EXPECT_EQ(TextAt("Hud/Level"), "LEVEL 1");
  EXPECT_EQ(TextAt("Hud/CoinPanel/Amount"), "0");
  Tap("StartMenu/Panel");  // any release starts the level
  EXPECT_TRUE(Shown("Hud/CoinPanel"));
  Fire(true, 22);
  EXPECT_FALSE(Shown("Hud/CoinPanel"));
  // The win screen waits about 120 frames after the signal: it is still hidden after 119 and must
  // be shown after 121, which leaves a frame of slack on either side.
  StepFrames(119);
  EXPECT_FALSE(Shown("FinishScreens/Win/Panel"));
  StepFrames(2);
  ASSERT_TRUE(Shown("FinishScreens/Win/Panel"));
  EXPECT_FALSE(Shown("FinishScreens/Lose/Panel"));
  EXPECT_EQ(TextAt("FinishScreens/Win/Panel/Card/Earn/Amount"), "$22");
  EXPECT_EQ(TextAt("FinishScreens/Win/Panel/Card/Caption"), "Level 1");
  Tap("FinishScreens/Win/Panel/Card/Next");
  // One more frame after the tap lets the requested scene load take place.
  StepFrames(1);
  EXPECT_EQ(GetScene().BuildIndex(), 2);
  EXPECT_EQ(TextAt("Hud/Level"), "LEVEL 2");
  // The 22 points fired in level 1 have become the coin count shown in level 2.
  EXPECT_EQ(TextAt("Hud/CoinPanel/Amount"), "22");
  EXPECT_EQ(Reported("Publisher.LevelComplete("), 1u);
}

// Every level entered as the game enters it (the previous scene asks for it, it loads at the end of
// that frame) and drawn after each frame as a front end draws: the first frame it shows holds no
// finish screen and nothing that its start hides a frame later (the HUD's coins, say).
TEST_F(ShippedScreens, NoPanelOfALevelIsDrawnInItsFirstFrame) {
  engine::DrawListBuilder builder;
  engine::DrawList list;
  auto drawnUi = [&] {
    std::set<std::uint64_t> sources;
    for (const engine::UiDrawItem& item : list.Ui) {
      sources.insert(item.SourceId);
    }
    return sources;
  };
  const int levels = GetEngine().SceneCountInBuildSettings();
  ASSERT_GE(levels, 2);
  for (int level = 1; level < levels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    Enter(level == 1 ? 2 : level - 1);  // not the loader: it opens the stored level itself
    GetEngine().LoadScene(level);
    std::set<std::uint64_t> first;
    for (int frame = 0; frame < 4 && first.empty(); ++frame) {
      StepFrames(1);
      builder.Build(GetScene(), {}, list);
      if (GetScene().BuildIndex() == level && list.Drawable) {
        first = drawnUi();
        ASSERT_FALSE(first.empty()) << "the start menu shows";
      }
    }
    ASSERT_FALSE(first.empty()) << "the level was drawn";
    // Each object's path by its id, for the messages; and which of them are the finish screens'.
    std::map<std::uint64_t, std::string> paths;
    std::vector<std::pair<engine::SceneObject*, std::string>> open;
    for (const auto& root : GetScene().Roots()) {
      open.emplace_back(root.get(), root->Name());
    }
    while (!open.empty()) {
      auto [o, path] = open.back();
      open.pop_back();
      paths[o->InstanceId()] = path;
      for (const auto& child : o->Children()) {
        open.emplace_back(child.get(), path + "/" + child->Name());
      }
    }
    StepFrames(1);
    builder.Build(GetScene(), {}, list);
    const std::set<std::uint64_t> next = drawnUi();
    for (std::uint64_t source : first) {
      const std::string& path = paths[source];
      EXPECT_NE(path.rfind("FinishScreens/", 0), 0u) << path << " is drawn";
      EXPECT_EQ(next.count(source), 1u) << path << " flashed for one frame";
    }
  }
}

TEST_F(ShippedScreens, ALossShowsTheLoseScreenAndReplayOpensTheStoredLevelAgain) {
  Enter(1);
  Tap("StartMenu/Panel");
  Fire(false, 0);
  StepFrames(121);
  ASSERT_TRUE(Shown("FinishScreens/Lose/Panel"));
  EXPECT_FALSE(Shown("FinishScreens/Win/Panel"));
  EXPECT_EQ(TextAt("FinishScreens/Lose/Panel/Card/Caption"), "Level 1");
  EXPECT_EQ(Reported("Publisher.LevelFail("), 1u);
  Tap("FinishScreens/Lose/Panel/Card/Replay");
  StepFrames(1);
  EXPECT_EQ(GetScene().BuildIndex(), 1);
  // One start comes from entering the level and the second from the replay, so a replay counts as
  // a new start.
  EXPECT_EQ(Reported("Publisher.LevelStart("), 2u);
  // The default of -1 tells a key that was never stored from a stored 0: a loss must not write the
  // money at all.
  EXPECT_EQ(GetEngine().GetPreferences().GetInt("PlayerMoney", -1), -1);
}

TEST_F(ShippedScreens, TheDemoHudWinControlEndsTheLevelThroughTheFinishFlow) {
  // Replaces the builder from SetUp so that each scene gets the demo HUD prefab on top of its
  // file. It must be set before Enter, and the prefab is added only if the scene itself loaded.
  GetEngine().SetSceneBuilder([this](engine::Scene& scene, const engine::BuildEntry& entry) {
    return _loader->Load(scene, entry.Path) &&
           _loader->LoadFromText(scene, R"({"objects": [{"prefab": "prefabs/demo_hud.json"}]})",
                                 "demo hud");
  });
  Enter(1);
  EXPECT_FALSE(Shown("DemoHud/Canvas"));
  Tap("StartMenu/Panel");
  ASSERT_TRUE(Shown("DemoHud/Canvas"));
  // No signal is fired by hand here; the button has to start the finish flow itself. The $20 below
  // is therefore the control's own award.
  Tap("DemoHud/Canvas/Win");
  EXPECT_FALSE(Shown("DemoHud/Canvas"));
  StepFrames(121);
  ASSERT_TRUE(Shown("FinishScreens/Win/Panel"));
  EXPECT_EQ(TextAt("FinishScreens/Win/Panel/Card/Earn/Amount"), "$20");
  EXPECT_EQ(GetEngine().GetPreferences().GetInt("PlayerMoney", 0), 20);
}

// Uses a new scene filled from text, so the component is found by its registered name and must
// report itself available before any frame is stepped.
TEST_F(ShippedScreens, ASceneFileCanCarryTheAdsSystem) {
  engine::Scene& scene = GetEngine().NewScene("Ads", 1);
  std::string error;
  ASSERT_TRUE(_loader->LoadFromText(
      scene, R"({"objects": [{"name": "Ads", "components": [{"type": "AdsSystem"}]}]})", "ads.json",
      &error))
      << error;
  auto* ads = scene.FindObjectOfType<framework::AdsSystem>();
  ASSERT_NE(ads, nullptr);
  EXPECT_TRUE(ads->IsAvailable());
}

}  // namespace
