// The level finish flow: the first finish signal of a scene, its delay, the coins, the screens
// and their next / replay controls, and the demo HUD that ends a level from its controls.
#include <gtest/gtest.h>

#include "finish_fixture.h"
#include "platform/core/log.h"
#include "platform/sdk/sdk_recorder.h"

namespace ui_flow_test {
namespace {

// Matches at position 0 only, so a prefix that occurs later in a line is not counted.
std::size_t CountStartingWith(const std::vector<std::string>& lines, const std::string& prefix) {
  std::size_t n = 0;
  for (const std::string& line : lines) {
    n += line.rfind(prefix, 0) == 0 ? 1 : 0;
  }
  return n;
}

TEST_F(FinishFlowTest, AWinAddsItsCoinsAndOpensTheWinScreenAfterItsDelay) {
  struct Case {
    bool ShowPoints;
    bool EarnShown;
  };
  // Both cases pay out the same coins; ShowPoints decides only whether the Earn object is visible.
  // Its text is filled in either way.
  for (Case c : {Case{true, true}, Case{false, false}}) {
    // Stored again before each Enter, because the previous case has already changed the balance.
    Store("PlayerMoney", 10);
    Store("TotalFinishedScenes", 3);
    Enter(1);
    EXPECT_FALSE(Active("Screens/Win/Panel"));
    EXPECT_FALSE(Active("Screens/Lose/Panel"));
    Fire(true, 22, c.ShowPoints);
    StepFrames(114);  // 1.9 s: still waiting
    EXPECT_FALSE(Active("Screens/Win/Panel"));
    EXPECT_EQ(Stored("PlayerMoney"), 10);
    // Brings the total to 122 frames, about 2.03 s. The delay thus ends between 1.9 s and this
    // point, and the coins are added along with the screen: 10 + 22 = 32.
    StepFrames(8);
    EXPECT_TRUE(Active("Screens/Win/Panel"));
    EXPECT_FALSE(Active("Screens/Lose/Panel"));
    EXPECT_EQ(Active("Screens/Win/Panel/Earn"), c.EarnShown);
    EXPECT_EQ(TextAt("Screens/Win/Panel/Earn/Amount"), "$22");
    EXPECT_EQ(TextAt("Screens/Win/Panel/Caption"), "Level 3");
    EXPECT_EQ(Stored("PlayerMoney"), 32);
    // Quitting here leaves the level unreported as finished and its number unchanged.
    EXPECT_EQ(CountStartingWith(Reports(), "Publisher.LevelComplete"), 0u);
    EXPECT_EQ(Stored("TotalFinishedScenes"), 3);
  }
}

TEST_F(FinishFlowTest, ALossReportsTheFailureAndOpensTheLoseScreenWithoutCoins) {
  // The Earn object stays hidden on a loss whatever the signal asks for, so both values expect the
  // same result.
  for (bool showPoints : {true, false}) {
    // Reports pile up across scenes, so they are cleared to let the count below cover this pass
    // alone.
    engine::SdkRecorder::Clear();
    Store("PlayerMoney", 10);
    Store("TotalFinishedScenes", 4);
    Enter(2);
    Fire(false, 20, showPoints);
    StepFrames(114);
    // The failure report waits for the delay like the screen does; firing the signal does not send
    // it.
    EXPECT_EQ(CountStartingWith(Reports(), "Publisher.LevelFail"), 0u);
    StepFrames(8);
    EXPECT_TRUE(Active("Screens/Lose/Panel"));
    EXPECT_FALSE(Active("Screens/Lose/Panel/Earn"));
    EXPECT_FALSE(Active("Screens/Win/Panel"));
    EXPECT_EQ(TextAt("Screens/Lose/Panel/Caption"), "Level 4");
    EXPECT_EQ(Stored("PlayerMoney"), 10);
    std::vector<std::string> fails;
    for (const std::string& line : Reports()) {
      if (line.rfind("Publisher.LevelFail", 0) == 0) {
        fails.push_back(line);
      }
    }
    ASSERT_EQ(fails.size(), 1u);
    EXPECT_NE(fails[0].find("level=4"), std::string::npos) << fails[0];
  }
}

// The three pairs show that the first signal decides, whether the second contradicts it or repeats
// it. Two wins are not among the cases.
TEST_F(FinishFlowTest, OnlyTheFirstFinishSignalOfASceneCounts) {
  struct Case {
    bool FirstWin, SecondWin;
  };
  for (Case c : {Case{true, false}, Case{false, false}, Case{false, true}}) {
    engine::Log::Clear();
    Store("PlayerMoney", 0);
    Enter(1);
    Fire(c.FirstWin, 22, true);
    Fire(c.SecondWin, 22, true);
    std::size_t ignored = 0;
    for (const engine::LogEntry& e : engine::Log::Entries()) {
      // Adds 1 for a warning with exactly this text and 0 otherwise. The count is taken before any
      // frame is stepped, so the second signal must be refused inside the call.
      ignored += e.Level == engine::LogLevel::Warning && e.Text == "Ignore second time call";
    }
    EXPECT_EQ(ignored, 1u);
    StepFrames(150);
    EXPECT_EQ(Active("Screens/Win/Panel"), c.FirstWin);
    EXPECT_EQ(Active("Screens/Lose/Panel"), !c.FirstWin);
    EXPECT_EQ(Stored("PlayerMoney"), c.FirstWin ? 22 : 0);
  }
}

TEST_F(FinishFlowTest, TheScreensControlsGoOnThroughTheProgression) {
  Enter(1);
  Fire(true, 22, true);
  StepFrames(130);
  // Stands for pressing the screen's button: the view runs its _onPress binding, here OnPressNext
  // on the handler.
  Find("Screens/Win")->GetComponent<framework::FinishView>()->OnCollect();
  // The scene changes during these frames, so the lookups that follow read the newly loaded level.
  StepFrames(2);
  EXPECT_EQ(GetScene().BuildIndex(), 2);
  // Nothing was stored before this test, so the level number started at its default of 1 and the
  // win raised it to 2.
  EXPECT_EQ(Stored("TotalFinishedScenes"), 2);
  EXPECT_EQ(TextAt("Hud/Level"), "LEVEL 2");
  EXPECT_EQ(TextAt("Hud/Coins/Amount"), "22");  // the coins of the win, in the next scene
  EXPECT_EQ(CountStartingWith(Reports(), "Publisher.LevelComplete"), 1u);

  Fire(false, 0, true);
  StepFrames(130);
  Find("Screens/Lose")->GetComponent<framework::FinishView>()->OnCollect();
  StepFrames(2);
  EXPECT_EQ(GetScene().BuildIndex(), 2);  // the stored level again
  EXPECT_EQ(Stored("TotalFinishedScenes"), 2);
  // The fail went out first, so the replay's restart is dropped in that scene.
  EXPECT_EQ(CountStartingWith(Reports(), "Publisher.LevelFail"), 1u);
  EXPECT_EQ(CountStartingWith(Reports(), "Publisher.LevelRestart"), 0u);
  // One start for each scene entered: the first level, the next one after the win, and the replay
  // after the loss.
  EXPECT_EQ(CountStartingWith(Reports(), "Publisher.LevelStart"), 3u);
}

// The Balance text holds the amount from before the win, even while its panel is hidden, and
// climbs from 100 to 122 once the screen opens.
TEST_F(FinishFlowTest, TheWinScreenCountsTheBalanceUpFromTheSceneStart) {
  Store("PlayerMoney", 100);
  Enter(1);
  EXPECT_EQ(TextAt("Screens/Win/Panel/Balance"), "100");
  Fire(true, 22, true);
  // Stops at the frame in which the panel appears, so that the first sample still catches the old
  // balance.
  ASSERT_TRUE(StepUntil([&] { return Active("Screens/Win/Panel"); }, 130));
  std::vector<int> shown;
  for (int i = 0; i < 60; ++i) {
    // Sampled before stepping. The last of the 60 samples is taken 59 frames after the opening,
    // just under a second, and the count must have finished by then.
    shown.push_back(std::stoi(TextAt("Screens/Win/Panel/Balance")));
    StepFrames(1);
  }
  EXPECT_EQ(shown.front(), 100);
  EXPECT_EQ(shown.back(), 122);
  for (std::size_t i = 1; i < shown.size(); ++i) {
    EXPECT_GE(shown[i], shown[i - 1]);
  }
}

TEST_F(FinishFlowTest, TheDemoHudEndsTheLevelFromItsControls) {
  // Must precede Enter, because the scene text is put together at load time.
  WithDemoHud = true;
  struct Case {
    bool Win;
    const char* Status;
    std::int32_t Coins;
  };
  for (Case c : {Case{true, "Win", 20}, Case{false, "Lose", 0}}) {
    engine::Log::Clear();
    Store("PlayerMoney", 0);
    Enter(1);
    EXPECT_FALSE(Active("DemoHud/Canvas"));
    StepFrames(2);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "CallFromWaitRoutine1"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "CallFromWaitRoutine2"));
    // The demo canvas stays hidden until this signal arrives, which is why it is checked as
    // inactive above.
    FireStartLevel();
    EXPECT_TRUE(Active("DemoHud/Canvas"));
    EXPECT_EQ(TextAt("DemoHud/Canvas/Status"), "Game Loop");
    // The component sits on the root and not on the canvas it hides.
    auto* example = Find("DemoHud")->GetComponent<framework::Example>();
    c.Win ? example->OnWin() : example->OnFail();
    EXPECT_FALSE(Active("DemoHud/Canvas"));
    EXPECT_EQ(TextAt("DemoHud/Canvas/Status"), c.Status);
    // 121 frames are about 2.02 s, just past the finish delay. OnWin and OnFail go through the
    // same delayed flow as a signal fired by a test.
    StepFrames(121);
    EXPECT_EQ(Active("Screens/Win/Panel"), c.Win);
    EXPECT_EQ(Active("Screens/Lose/Panel"), !c.Win);
    if (c.Win) {
      EXPECT_EQ(TextAt("Screens/Win/Panel/Earn/Amount"), "$20");
    }
    EXPECT_EQ(Stored("PlayerMoney"), c.Coins);
  }
}

}  // namespace
}  // namespace ui_flow_test
