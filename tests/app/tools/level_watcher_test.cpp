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
