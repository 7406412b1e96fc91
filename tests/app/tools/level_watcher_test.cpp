// Hot reload: an edit under the levels folder reloads the running scene; a broken edit keeps the
// last good scene running with the error on screen until the file is fixed.
#include "app/session/level_watcher.h"

#include <string>

#include <gtest/gtest.h>

#include "app/session/game_session.h"
#include "levels_copy.h"
#include "platform/render/label_layer.h"
#include "project/configs/general_configs.h"
#include "project/configs/system_configs.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class HotReload : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    session = std::make_unique<app::GameSession>(GetEngine(), copy.Root());
    std::string error;
    ASSERT_TRUE(session->Open(error)) << error;
    GetEngine().LoadSceneNow(1);
    watcher = std::make_unique<app::LevelWatcher>(GetEngine(), *session);
    StepFrames(10);
  }

  // Writes a file and moves its time on, so that even a same-size edit within the file
  // system's clock tick is seen.
  void Edit(const std::string& relative, const std::string& text) {
    copy.WriteFile(relative, text);
    fs::last_write_time(copy.Root() / relative, fs::last_write_time(copy.Root() / relative) +
                                                    std::chrono::seconds(++ticks));
  }

  float PacientX() { return GetScene().FindObject("Pacient")->Position().x; }

  bool ScreenShows(const std::string& part) {
    for (const engine::Label& l : engine::LabelLayer::Of(GetScene()).FrameLabels()) {
      if (l.Text.find(part) != std::string::npos) {
        return true;
      }
    }
    return false;
  }

  app_testing::LevelsCopy copy;
  std::unique_ptr<app::GameSession> session;
  std::unique_ptr<app::LevelWatcher> watcher;
  int ticks = 0;
};

TEST_F(HotReload, NothingChangedReloadsNothing) {
  const int loads = GetEngine().ScenesLoaded();
  EXPECT_EQ(watcher->Poll(), app::LevelWatcher::Result::Unchanged);
  EXPECT_EQ(GetEngine().ScenesLoaded(), loads);
}

TEST_F(HotReload, AMovedObjectIsWhereTheFileSaysAfterTheReload) {
  json scene = app_testing::LevelsCopy::FirstLevel();
  for (json& o : scene["objects"]) {
    if (o["name"] == "Pacient") {
      o["position"] = {0.4, 0, 0};
    }
  }
  EXPECT_NE(PacientX(), 0.4f);
  Edit("scenes/fixture.json", scene.dump(2));
  EXPECT_EQ(watcher->Poll(), app::LevelWatcher::Result::Reloaded);
  EXPECT_FLOAT_EQ(PacientX(), 0.4f);
  EXPECT_EQ(GetScene().BuildIndex(), 1);
  EXPECT_TRUE(watcher->Error().empty());
  StepFrames(5);  // the new scene runs
}

TEST_F(HotReload, ABrokenEditKeepsTheLastGoodSceneWithTheErrorOnScreenUntilFixed) {
  const engine::Scene* running = &GetScene();
  const int loads = GetEngine().ScenesLoaded();
  const float x = PacientX();
  const std::string good = copy.ReadFile("scenes/fixture.json");
  Edit("scenes/fixture.json", good.substr(0, good.size() / 2));  // cut off mid-way
  EXPECT_EQ(watcher->Poll(), app::LevelWatcher::Result::Broken);
  EXPECT_EQ(&GetScene(), running);
  EXPECT_EQ(GetEngine().ScenesLoaded(), loads);
  EXPECT_NE(watcher->Error().find("scenes/fixture.json: line"), std::string::npos)
      << watcher->Error();
  for (int frame = 0; frame < 3; ++frame) {  // shown on every frame, not just once
    StepFrames(1);
    watcher->ShowError();
    EXPECT_TRUE(ScreenShows("Level file error")) << "frame " << frame;
    EXPECT_TRUE(ScreenShows("scenes/fixture.json"));
  }
  EXPECT_FLOAT_EQ(PacientX(), x);
  // A second look at the same broken files changes nothing.
  EXPECT_EQ(watcher->Poll(), app::LevelWatcher::Result::Unchanged);
  Edit("scenes/fixture.json", good);
  EXPECT_EQ(watcher->Poll(), app::LevelWatcher::Result::Reloaded);
  EXPECT_TRUE(watcher->Error().empty());
  StepFrames(1);
  watcher->ShowError();
  EXPECT_FALSE(ScreenShows("Level file error"));
}

// The error panel a designer reads: dark, below the level's title, its lines broken at spaces
// and inside the screen, on the reference screen and on a wide one.
TEST_F(HotReload, TheErrorPanelIsDarkBelowTheTitleAndWrappedAtSpaces) {
  const std::string good = copy.ReadFile("scenes/fixture.json");
  Edit("scenes/fixture.json", good.substr(0, good.size() / 2));
  ASSERT_EQ(watcher->Poll(), app::LevelWatcher::Result::Broken);
  for (auto [w, h] : {std::pair{1080, 1920}, {3413, 1920}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    GetEngine().GetScreen().Width = w;
    GetEngine().GetScreen().Height = h;
    StepFrames(1);
    watcher->ShowError();
    const auto& labels = engine::LabelLayer::Of(GetScene()).FrameLabels();
    ASSERT_GE(labels.size(), 3u);
    const engine::Label& panel = labels.front();
    ASSERT_GT(panel.PanelSize.y, 0);
    EXPECT_LT(panel.PanelColor.r + panel.PanelColor.g + panel.PanelColor.b, 0.5f);
    EXPECT_GT(panel.PanelColor.a, 0.8f);
    EXPECT_LT(panel.Position.y, h - 170.0f) << "under the title";
    EXPECT_GE(panel.Position.x, 0);
    EXPECT_LE(panel.Position.x + panel.PanelSize.x, static_cast<float>(w));
    std::string joined;
    for (std::size_t i = 2; i < labels.size(); ++i) {
      const engine::Label& line = labels[i];
      EXPECT_LT(line.Position.y, panel.Position.y);
      EXPECT_GT(line.Position.y - line.FontSize, panel.Position.y - panel.PanelSize.y);
      joined += (joined.empty() ? "" : " ") + line.Text;
    }
    EXPECT_EQ(joined, watcher->Error()) << "nothing lost, no word broken";
  }
}

TEST(WrapAtSpaces, LinesBreakBetweenWordsAndCutOnlyWhatCannotFit) {
  struct Case {
    const char* Text;
    std::size_t Columns;
    std::vector<std::string> Lines;
  };
  const Case cases[] = {
      {"", 10, {""}},
      {"short", 10, {"short"}},
      {"one two three four", 9, {"one two", "three", "four"}},
      {"exactly nine", 7, {"exactly", "nine"}},
      {"a scenes/very/long/path.json b", 8, {"a", "scenes/v", "ery/long", "/path.js", "on b"}},
      {"first line\nsecond", 40, {"first line", "second"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(app::WrapAtSpaces(c.Text, c.Columns), c.Lines);
  }
}

TEST_F(HotReload, AnEditedConfigAssetIsReadAgain) {
  // What the running scene's configs hold, not what the loader would read now.
  auto hookSpeed = [&] {
    auto* configs = GetScene().FindObjectOfType<game::SystemConfigs>();
    return configs && configs->GeneralConfigs ? configs->GeneralConfigs->HookSpeed : -1.0f;
  };
  EXPECT_FLOAT_EQ(hookSpeed(), 5.0f);
  std::string text = copy.ReadFile("configs/general.json");
  text.replace(text.find("\"HookSpeed\": 5.0"), 16, "\"HookSpeed\": 7.5");
  Edit("configs/general.json", text);
  EXPECT_EQ(watcher->Poll(), app::LevelWatcher::Result::Reloaded);
  EXPECT_FLOAT_EQ(hookSpeed(), 7.5f);
  // A broken asset is a broken edit like any other.
  Edit("configs/general.json", "{ \"HookSpeed\": \"fast\" }");
  EXPECT_EQ(watcher->Poll(), app::LevelWatcher::Result::Broken);
  EXPECT_NE(watcher->Error().find("configs/general.json"), std::string::npos) << watcher->Error();
}

}  // namespace
