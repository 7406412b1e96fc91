// The shipped overlay tracks played as the runner plays them: the T1 and T2 demonstrations
// ended by catches (and T1 not shown again on a replay), a settings round whose haptic calls
// reach the --sdk-log file, and the pull button held in the shark level.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sdk/sdk_recorder.h"
#include "project/katushka/rope_handler.h"
#include "project/ui/game_info_ui.h"
#include "track_fixture.h"

namespace session_test {
namespace {

constexpr const char* kView = "TutorialUi/View";
constexpr const char* kHand = "TutorialUi/View/Cursor/Hand";

TEST_F(TrackTest, T1IsShownUntilTheFirstCatchAndNotAgainOnAReplay) {
  bool viewShown = false, handShown = false, hiddenAtCatch = false;
  Play("first-catch-win_tutorial", [&] {
    if (Session().Catches() == 0) {
      viewShown = viewShown || Shown(kView);
      handShown = handShown || Shown(kHand);
    } else if (!hiddenAtCatch) {
      hiddenAtCatch = !Shown(kView);
      EXPECT_TRUE(hiddenAtCatch) << "the frame of the first catch ends the demonstration";
      EXPECT_EQ(GetEngine().GetPreferences().GetInt("TutorialT1", 0), 1);
    }
  });
  EXPECT_EQ(Session().Finish(), app::Outcome::Win);
  EXPECT_TRUE(viewShown);
  EXPECT_TRUE(handShown);

  bool shownOnReplay = false;
  EXPECT_EQ(
      Play("first-catch-win_tutorial", [&] { shownOnReplay = shownOnReplay || Shown(kView); }),
      app::Outcome::Win);
  EXPECT_FALSE(shownOnReplay);
}

TEST_F(TrackTest, T2ShowsItsSecondStageAfterTheStoneAndEndsAtTheNextCatch) {
  // Frames in which the hand is shown, by the number of catches so far.
  int shownBefore[3] = {0, 0, 0};
  bool hiddenAfterSecond = true;
  Play("hook-and-stone-win_tutorial", [&] {
    const int catches = std::min(Session().Catches(), 2);
    if (catches < 2) {
      shownBefore[catches] += Shown(kHand) ? 1 : 0;
    } else {
      hiddenAfterSecond = hiddenAfterSecond && !Shown(kView);
    }
  });
  EXPECT_EQ(Session().Finish(), app::Outcome::Win);
  EXPECT_GT(shownBefore[0], 30) << "the first stage";
  EXPECT_GT(shownBefore[1], 30) << "the second stage, once the stone was in";
  EXPECT_TRUE(hiddenAfterSecond);
  EXPECT_EQ(GetEngine().GetPreferences().GetInt("TutorialT2", 0), 1);
}

TEST_F(TrackTest, ASettingsRoundTurnsHapticsOnAndTheCatchesReachTheSdkLog) {
  testing_support::TempDir dir;
  const auto log = dir.Path() / "sdk.jsonl";
  ASSERT_TRUE(engine::SdkRecorder::SetJsonLinesFile(log));
  bool opened = false, closedByTheCatchRelease = false;
  Play("two-ropes-win_settings", [&] {
    opened = opened || Shown("Settings/Panel");
    if (opened && Session().Catches() == 1 && !closedByTheCatchRelease) {
      closedByTheCatchRelease = !Shown("Settings/Panel");
    }
  });
  engine::SdkRecorder::SetJsonLinesFile({});
  EXPECT_EQ(Session().Finish(), app::Outcome::Win);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(closedByTheCatchRelease) << "the release on the world closed it and caught";
  EXPECT_EQ(GetEngine().GetPreferences().GetInt("Haptic", 0), 1);

  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  int impacts = 0;
  for (std::size_t at = all.find("\"sdk\":\"Haptics\""); at != std::string::npos;
       at = all.find("\"sdk\":\"Haptics\"", at + 1)) {
    ++impacts;
  }
  EXPECT_EQ(impacts, 3) << "two catches and the finish\n" << all;
  EXPECT_NE(all.find("\"impact\":\"light\""), std::string::npos) << all;
}

TEST_F(TrackTest, HoldingThePullButtonSavesThePatientTheSameLateCatchLoses) {
  EXPECT_EQ(Play("reef-lose-shark"), app::Outcome::LoseShark);

  bool shown = false, held = false;
  Play("reef-win_pull", [&] {
    shown = shown || Shown("PullOverlay/View/PullButton");
    auto* overlay = GetScene().FindObjectOfType<game::GameInfoUi>();
    auto* rope = GetScene().FindObjectOfType<game::RopeHandler>();
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(rope, nullptr);
    held = held || (overlay->IsPressed() && overlay->Holds(*rope));
    if (rope->IsReeling()) {
      EXPECT_EQ(rope->State(), game::Data::KatushkaState::Pull)
          << "never Attached while it still reels";
    }
  });
  EXPECT_EQ(Session().Finish(), app::Outcome::Win);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(held);
}

}  // namespace
}  // namespace session_test
