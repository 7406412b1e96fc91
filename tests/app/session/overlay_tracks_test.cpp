// The shipped overlay tracks played as the runner plays them: the T1 and T2 demonstrations
// ended by catches (and T1 not shown again on a replay), a settings round whose haptic calls
// reach the --sdk-log file, and the pull button held in the shark level.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sdk/sdk_recorder.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "project/attachments/attach_point.h"
#include "project/katushka/head_handler.h"
#include "project/katushka/rope_handler.h"
#include "project/ui/attach_highlight.h"
#include "project/ui/game_info_ui.h"
#include "project/ui/tear_snap.h"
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

// Every shipped losing track, played to its lose screen: the screen says why, in the words for
// the way the track loses, and the card under it is opaque.
TEST_F(TrackTest, TheLoseScreenSaysWhyTheLevelWasLost) {
  constexpr const char* kReason = "FinishScreens/Lose/Panel/Card/Reason";
  int played = 0;
  for (const engine::DemoTrack& track : Session().Tracks()) {
    if (track.Expect == "win") {
      continue;
    }
    SCOPED_TRACE(track.Name);
    ++played;
    EXPECT_EQ(Play(track.Name), app::OutcomeFromName(track.Expect));
    for (int i = 0; i < 4 * 60 && !Shown("FinishScreens/Lose/Panel"); ++i) {
      GetEngine().Step(kStep);
    }
    ASSERT_TRUE(Shown("FinishScreens/Lose/Panel"));
    ASSERT_TRUE(Shown(kReason));
    const std::string expected =
        track.Expect == "lose-shark" ? "The shark got there first!" : "The rope snapped!";
    EXPECT_EQ(Find(kReason)->GetComponent<engine::Text>()->GetText(), expected);
    const auto* card = Find("FinishScreens/Lose/Panel/Card")->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(card->GetColor().a, 1.0f) << "the scene does not show through the card";
  }
  EXPECT_GE(played, 2) << "both ways of losing are shipped";
}

// Every shipped winning track: while a head is dragged only the free points of its kind are
// marked, the one a release would catch stands out (and is the one caught), and nothing is
// marked while no head is dragged.
TEST_F(TrackTest, ADraggedHeadShowsWhereItCanCatch) {
  int catchesSeen = 0;
  for (const engine::DemoTrack& track : Session().Tracks()) {
    if (track.Expect != "win" || track.Name.find('_') != std::string::npos) {
      continue;
    }
    SCOPED_TRACE(track.Name);
    game::AttachPoint* standingOut = nullptr;
    int catches = 0;
    Play(track.Name, [&] {
      auto* highlight = GetScene().FindObjectOfType<game::AttachHighlight>();
      ASSERT_NE(highlight, nullptr);
      game::HeadHandler* dragged = nullptr;
      bool caughtTheMarked = false;
      for (game::RopeHandler* rope : GetScene().FindObjectsOfType<game::RopeHandler>()) {
        if (rope->State() == game::Data::KatushkaState::Move) {
          dragged = rope->Head();
        }
        caughtTheMarked =
            caughtTheMarked || (rope->HoldsPoint() && rope->ActiveAttach() == standingOut);
      }
      if (Session().Catches() > catches) {
        catches = Session().Catches();
        ++catchesSeen;
        EXPECT_TRUE(caughtTheMarked) << "the point that stood out at the release is the one caught";
        standingOut = nullptr;
      }
      if (!dragged) {
        EXPECT_TRUE(highlight->Marked().empty());
        for (const auto& child : highlight->GetSceneObject().Children()) {
          EXPECT_FALSE(child->ActiveSelf()) << child->Name();
        }
        return;
      }
      EXPECT_FALSE(highlight->Marked().empty());
      for (game::AttachPoint* point : highlight->Marked()) {
        EXPECT_EQ(point->Type(), dragged->Type());
        EXPECT_TRUE(point->IsFree());
      }
      if (highlight->Candidate()) {
        standingOut = highlight->Candidate();
      }
      EXPECT_EQ(highlight->Candidate(),
                dragged->CheckAttachPoint() && dragged->CheckAttachPoint()->IsFree()
                    ? dragged->CheckAttachPoint()
                    : nullptr);
    });
  }
  EXPECT_GT(catchesSeen, 10);
}

// A tear is seen: a flash where the rope broke, swelling and gone within a moment; a level won
// shows none.
TEST_F(TrackTest, ATornRopeFlashesWhereItBroke) {
  int tears = 0;
  for (const engine::DemoTrack& track : Session().Tracks()) {
    if (track.Name.find('_') != std::string::npos) {
      continue;
    }
    SCOPED_TRACE(track.Name);
    float largest = 0;
    bool flashed = false;
    Play(track.Name, [&] {
      auto* snap = GetScene().FindObjectOfType<game::TearSnap>();
      ASSERT_NE(snap, nullptr);
      if (engine::SceneObject* flash = snap->Flash(); flash && flash->ActiveSelf()) {
        flashed = true;
        largest = std::max(largest, flash->LocalScale().x);
      }
    });
    auto* snap = GetScene().FindObjectOfType<game::TearSnap>();
    if (track.Expect != "lose-tear") {
      EXPECT_LT(snap->Age(), 0) << "no flash without a tear";
      continue;
    }
    ++tears;
    for (int i = 0; i < 30; ++i) {  // the flash runs on past the finish
      GetEngine().Step(kStep);
      if (engine::SceneObject* flash = snap->Flash(); flash && flash->ActiveSelf()) {
        flashed = true;
        largest = std::max(largest, flash->LocalScale().x);
      }
    }
    EXPECT_TRUE(flashed);
    EXPECT_GT(largest, 0.8f) << "it swells";
    ASSERT_NE(snap->Flash(), nullptr);
    EXPECT_FALSE(snap->Flash()->ActiveSelf()) << "and is gone within half a second";
  }
  EXPECT_GE(tears, 2);
}

}  // namespace
}  // namespace session_test
