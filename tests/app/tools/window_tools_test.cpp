// The designer's tools through the game executable itself, in a window on SDL's offscreen
// driver (no display needed): hot reload of a moved object and of a broken edit, a track
// recorded in the window and replayed headless, and what the headless runner says when a scene
// does not load or there is no display.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "child_process.h"
#include "levels_copy.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nlohmann::json;

class WindowTools : public ::testing::Test {
 protected:
  void SetUp() override {
    exe = app_testing::GameExecutable();
    if (exe.empty()) {
      GTEST_SKIP() << "the game executable is not built (build buoyline or set BUOYLINE_EXE)";
    }
  }

  // A window without a display; the player's stored progress stays out of it.
  std::vector<std::string> Env() const {
    const char* asan = std::getenv("ASAN_OPTIONS");
    return {"SDL_VIDEODRIVER=offscreen",
            "DISPLAY=", "WAYLAND_DISPLAY=", "XDG_DATA_HOME=" + data.Path().string(),
            // The GL stack keeps allocations to the end of the process (see the window smoke).
            std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":detect_leaks=0"};
  }

  void Edit(const app_testing::LevelsCopy& copy, const std::string& relative,
            const std::string& text) {
    copy.WriteFile(relative, text);
    fs::last_write_time(copy.Root() / relative, fs::last_write_time(copy.Root() / relative) +
                                                    std::chrono::seconds(++ticks));
  }

  fs::path exe;
  testing_support::TempDir data;
  int ticks = 0;
};

TEST_F(WindowTools, WatchReloadsAMovedObjectAndKeepsTheSceneThroughABrokenEdit) {
  app_testing::LevelsCopy copy;
  app_testing::ChildProcess game({exe.string(), "--watch", "--level", "1", "--frames", "100000000",
                                  "--msaa", "0", "--levels", copy.Root().string()},
                                 Env());
  ASSERT_TRUE(game.WaitForLine("Buoyline window", 30s)) << game.Output();
  json scene = app_testing::LevelsCopy::FirstLevel();
  for (json& o : scene["objects"]) {
    if (o["name"] == "Pacient") {
      o["position"] = {0.4, 0, 0};
    }
  }
  Edit(copy, "scenes/fixture.json", scene.dump(2));
  ASSERT_TRUE(game.WaitForLine("watch: reloaded scene 1 \"Fixture\"", 10s)) << game.Output();
  const std::string good = scene.dump(2);
  Edit(copy, "scenes/fixture.json", good.substr(0, good.size() / 2));
  ASSERT_TRUE(game.WaitForLine("watch: scenes/fixture.json: line", 10s)) << game.Output();
  ASSERT_TRUE(game.WaitForLine("the running scene stays", 10s)) << game.Output();
  Edit(copy, "scenes/fixture.json", good);
  ASSERT_TRUE(game.WaitForLine("watch: reloaded scene 1 \"Fixture\"", 10s)) << game.Output();
  EXPECT_EQ(game.Stop(20s), 0) << game.Output();
}

TEST_F(WindowTools, ATrackRecordedInTheWindowReplaysHeadlessToTheSameEnd) {
  app_testing::LevelsCopy copy(true);
  const fs::path recorded = copy.Root() / "demos" / "recorded-level01.json";
  // The window plays the level's winning track as a player's input; the recorder sees only
  // the pointer, as it would see a finger.
  app_testing::ChildProcess game(
      {exe.string(), "--demo", "--level", "1", "--record", recorded.string(), "--frames", "1500",
       "--msaa", "0", "--levels", copy.Root().string()},
      Env());
  ASSERT_EQ(game.Wait(120s), 0) << game.Output();
  ASSERT_NE(game.Output().find("record: wrote"), std::string::npos) << game.Output();
  std::ifstream in(recorded);
  json track = json::parse(in);
  EXPECT_EQ(track["scene"], 1);
  EXPECT_EQ(track["expect"], "win");
  bool pressedHead = false, movedToAnObject = false;
  for (const json& step : track["steps"]) {
    pressedHead = pressedHead || step.value("press", "") == "LifebuoyRope/Head";
    movedToAnObject =
        movedToAnObject || (step.contains("moveTo") && step.contains("offset") &&
                            step["moveTo"].get<std::string>().rfind("Lifebuoy", 0) != 0);
  }
  EXPECT_TRUE(pressedHead) << track.dump(2);
  EXPECT_TRUE(movedToAnObject) << track.dump(2);

  app_testing::ChildProcess replay(
      {exe.string(), "--headless", "--levels", copy.Root().string(), "--track", "recorded-level01"},
      Env());
  EXPECT_EQ(replay.Wait(120s), 0) << replay.Output();
  EXPECT_NE(replay.Output().find("result: win as expected"), std::string::npos) << replay.Output();
}

// The game's events of a level's course (catch, kill, tear, rescue, finish) with their time
// stamps, up to its first finish.
std::vector<std::string> LevelEvents(const std::string& output) {
  std::vector<std::string> events;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    for (const char* word : {"] catch: ", "] kill: ", "] tear: ", "] rescue: ", "] finish: "}) {
      if (line.find(word) != std::string::npos) {
        events.push_back(line);
      }
    }
    if (line.find("] finish: ") != std::string::npos) {
      break;
    }
  }
  return events;
}

TEST_F(WindowTools, ALostLevelRecordedInTheWindowReplaysHeadlessToTheSameLossInTheSameFrames) {
  app_testing::LevelsCopy copy(true);
  const fs::path recorded = copy.Root() / "demos" / "recorded-loss.json";
  std::ifstream shipped(copy.Root() / "demos" / "reef-lose-shark.json");
  const int scene = json::parse(shipped)["scene"];
  app_testing::ChildProcess game({exe.string(), "--demo", "--track", "reef-lose-shark", "--level",
                                  std::to_string(scene), "--record", recorded.string(), "--frames",
                                  "900", "--msaa", "0", "--levels", copy.Root().string()},
                                 Env());
  ASSERT_EQ(game.Wait(120s), 0) << game.Output();
  const std::string& out = game.Output();
  const std::size_t wrote = out.find("record: wrote");
  ASSERT_NE(wrote, std::string::npos) << out;
  EXPECT_LT(wrote, out.find("\": level", out.find("screen: lose"))) << "before the replay loads\n"
                                                                    << out;
  std::ifstream in(recorded);
  json track = json::parse(in);
  EXPECT_EQ(track["expect"], "lose-shark") << track.dump(2);

  app_testing::ChildProcess replay(
      {exe.string(), "--headless", "--levels", copy.Root().string(), "--track", "recorded-loss"},
      Env());
  EXPECT_EQ(replay.Wait(120s), 0) << replay.Output();
  EXPECT_NE(replay.Output().find("result: lose-shark as expected"), std::string::npos)
      << replay.Output();
  const std::vector<std::string> played = LevelEvents(out);
  EXPECT_FALSE(played.empty()) << out;
  EXPECT_EQ(LevelEvents(replay.Output()), played) << track.dump(2);
}

TEST_F(WindowTools, HeadlessSaysWhyASceneDidNotLoadBeforeAnythingElse) {
  app_testing::LevelsCopy copy;
  json scene = app_testing::LevelsCopy::FirstLevel();
  scene["objects"].push_back(
      {{"name", "Odd"}, {"components", json::array({{{"type", "Wobbler"}}})}});
  copy.WriteLevel(scene);
  copy.WriteTrack("fixture-win", {{"name", "fixture-win"},
                                  {"scene", 1},
                                  {"expect", "win"},
                                  {"steps", json::array({{{"press", "LifebuoyRope/Head"}}})}});
  app_testing::ChildProcess run(
      {exe.string(), "--headless", "--levels", copy.Root().string(), "--track", "fixture-win"},
      Env());
  EXPECT_EQ(run.Wait(60s), 1) << run.Output();
  const std::string& out = run.Output();
  std::size_t why = out.find("scenes/fixture.json: Odd: unknown component type \"Wobbler\"");
  EXPECT_NE(why, std::string::npos) << out;
  EXPECT_EQ(out.find("no object"), std::string::npos) << out;
}

TEST_F(WindowTools, WithoutADisplayTheFallbackSaysHowToGetAWindow) {
  app_testing::LevelsCopy copy;
  app_testing::ChildProcess run({exe.string(), "--frames", "1", "--levels", copy.Root().string()},
                                {"SDL_VIDEODRIVER=", "DISPLAY=", "WAYLAND_DISPLAY=",
                                 "XDG_DATA_HOME=" + data.Path().string()});
  run.Wait(60s);
  EXPECT_NE(run.Output().find("No display found: running the headless runner."), std::string::npos)
      << run.Output();
  EXPECT_NE(run.Output().find("xvfb-run -a"), std::string::npos) << run.Output();
}

}  // namespace
