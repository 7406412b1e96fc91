// The level tutorial: when a demonstration starts and ends, what it stores, its timings, the
// hand-hiding watcher and the two stages of T2.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/project/support/tutorial_fixture.h"

namespace tutorial_test {
namespace {

struct StartCase {
  const char* Name;
  Index LevelIndex;
  bool WithTutorial;
  std::optional<int> StoredT1;
  std::optional<int> StoredT2;
  bool Shows;
};

class TutorialStart : public TutorialTest, public testing::WithParamInterface<StartCase> {};

TEST_P(TutorialStart, TheStartOfTheLevelShowsADueDemonstrationOnly) {
  const StartCase& c = GetParam();
  if (c.StoredT1) {
    Prefs().SetInt("TutorialT1", *c.StoredT1);
  }
  if (c.StoredT2) {
    Prefs().SetInt("TutorialT2", *c.StoredT2);
  }
  Build(c.LevelIndex, c.WithTutorial);
  EXPECT_FALSE(_view->ActiveSelf());
  StartLevel();
  EXPECT_EQ(_view->ActiveSelf(), c.Shows);
  EXPECT_EQ(HandShown(), c.Shows);
  StepFrames(90);
  EXPECT_EQ(_ui->IsShowing(), c.Shows);
  Catch();
  Catch();
  if (!c.Shows) {
    EXPECT_EQ(Prefs().HasKey("TutorialT1"), c.StoredT1.has_value()) << "a catch stores nothing";
    EXPECT_EQ(Prefs().HasKey("TutorialT2"), c.StoredT2.has_value());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TutorialStart,
    testing::Values(StartCase{"T1FreshInstall", Index::T1, true, {}, {}, true},
                    StartCase{"T1StoredZero", Index::T1, true, 0, {}, true},
                    StartCase{"T1Completed", Index::T1, true, 1, {}, false},
                    StartCase{"T1StoredTwoIsNotDue", Index::T1, true, 2, {}, false},
                    StartCase{"T1DueWhateverT2", Index::T1, true, {}, 1, true},
                    StartCase{"T2FreshInstall", Index::T2, true, {}, {}, true},
                    StartCase{"T2Completed", Index::T2, true, {}, 1, false},
                    StartCase{"T2DueAfterT1Completed", Index::T2, true, 1, {}, true},
                    StartCase{"IndexNone", Index::None, true, {}, {}, false},
                    StartCase{"NoTutorialInTheLevel", Index::None, false, {}, {}, false}),
    [](const testing::TestParamInfo<StartCase>& p) { return std::string(p.param.Name); });

TEST_F(TutorialTest, T1TheFirstCatchEndsTheDemonstrationAndStoresIt) {
  Build(Index::T1);
  StartLevel();
  StepFrames(50);
  ASSERT_TRUE(_ui->IsShowing());
  Catch();
  EXPECT_FALSE(_view->ActiveSelf());
  EXPECT_FALSE(_ui->IsShowing());
  EXPECT_EQ(Prefs().GetInt("TutorialT1", 0), 1);
  EXPECT_FALSE(Prefs().HasKey("TutorialT2"));
  const Vector3 stopped = HandAt();
  StepFrames(60);
  EXPECT_EQ(HandAt(), stopped) << "the routine has ended";
  // A touch after the end shows nothing: the watcher has ended too.
  TapAt({540, 900});
  EXPECT_FALSE(_view->ActiveSelf());
}

TEST_F(TutorialTest, T1PressesAtThePointDragsAtItsSpeedAndRepeats) {
  Build(Index::T1);
  StartLevel();
  EXPECT_LT(HandDistanceTo(1), 1e-3f) << "placed at the first point at once";
  // Pressed in about a third of a second, held still for 0.5 s.
  StepFrames(21);
  EXPECT_GT(Click(), 0.95f);
  StepFrames(8);
  EXPECT_LT(HandDistanceTo(1), 1e-3f) << "still at the press point before 0.5 s";
  int framesStill = 29;
  while (HandDistanceTo(1) < 1e-3f && framesStill < 60) {
    StepFrames(1);
    ++framesStill;
  }
  EXPECT_NEAR(framesStill, 31, 1) << "the drag starts after the 0.5 s wait";
  // 1.4 x 500 screen units per second.
  const Vector3 from = HandAt();
  StepFrames(6);
  EXPECT_NEAR(Vector3::Distance(from, HandAt()), 700.0f * 6 * kFrame, 1.0f);
  const float total = Vector3::Distance(ScreenOf(1), ScreenOf(3));
  const int travel = FramesUntilHandNear(3, 10.0f);
  ASSERT_GE(travel, 0);
  EXPECT_NEAR(6 + travel, (total - 10.0f) / (700.0f * kFrame), 2.0f);
  // 0.3 s at the end point, the release, 0.5 s, one frame: then back at the first point.
  StepFrames(17);
  EXPECT_GT(Click(), 0.95f) << "still pressed during the 0.3 s";
  const int back = FramesUntilHandNear(1, 1e-3f);
  EXPECT_NEAR(17 + back, 18 + 30 + 1, 2) << "frames after the arrival";
  EXPECT_LT(Click(), 0.1f) << "released before going back";
}

TEST_F(TutorialTest, T2FirstCatchStartsTheWaitAndTheCatchAfterTheSecondStageEndsIt) {
  Build(Index::T2);
  StartLevel();
  StepFrames(40);  // pressing and on the way to the second point
  Catch();
  EXPECT_TRUE(_ui->StoneAttached());
  EXPECT_TRUE(_view->ActiveSelf()) << "the first catch ends nothing";
  StepFrames(2);
  EXPECT_FALSE(HandShown()) << "the hand waits hidden for the stone";
  StepFrames(30);
  EXPECT_LT(Click(), 0.1f) << "the release was still sent";

  // Touches while waiting for the stone: the press hides, the release does not show.
  TapAt({540, 900});
  EXPECT_FALSE(HandShown());
  Catch();  // a second catch during the wait ends nothing
  EXPECT_TRUE(_view->ActiveSelf());
  EXPECT_FALSE(_ui->StoneFinished());
  EXPECT_FALSE(Stored("TutorialT2"));

  // The stone comes within _hookOffset of the second point: one second later, the second stage.
  _points[2]->SetPosition(_points[1]->Position() + Vector3{1.9f, 0, 0});
  StepFrames(55);
  EXPECT_FALSE(HandShown()) << "one second's wait";
  StepFrames(10);
  EXPECT_TRUE(HandShown());
  EXPECT_TRUE(_ui->StoneFinished());
  EXPECT_LT(HandDistanceTo(1), 1e-3f) << "the second gesture starts at the first point";
  const int travel = FramesUntilHandNear(4, 10.0f);
  EXPECT_GT(travel, 25) << "after the 0.5 s press it drags to the fourth point";

  Catch();
  EXPECT_FALSE(_view->ActiveSelf());
  EXPECT_EQ(Prefs().GetInt("TutorialT2", 0), 1);
  EXPECT_FALSE(Prefs().HasKey("TutorialT1"));
}

TEST_F(TutorialTest, T2AStoneThatNeverComesInKeepsTheHandHidden) {
  Build(Index::T2);
  StartLevel();
  StepFrames(10);
  Catch();
  StepFrames(600);
  EXPECT_FALSE(HandShown());
  EXPECT_FALSE(_ui->StoneFinished());
  Catch();
  EXPECT_FALSE(Stored("TutorialT2")) << "no second stage, so no catch ends it";
  EXPECT_TRUE(_view->ActiveSelf());
}

struct TouchCase {
  const char* Name;
  int FramesBeforeTouch;  // after the start of the level
  bool HiddenByPress;
  bool ShownByRelease;
};

class TutorialTouch : public TutorialTest, public testing::WithParamInterface<TouchCase> {};

TEST_P(TutorialTouch, APressHidesTheHandAndTheReleaseShowsItAfterTheFirstSecond) {
  const TouchCase& c = GetParam();
  Build(Index::T1);
  StartLevel();
  StepFrames(c.FramesBeforeTouch);
  ASSERT_TRUE(HandShown());
  PressAt({540, 900});
  StepFrames(1);
  EXPECT_EQ(!HandShown(), c.HiddenByPress);
  if (!c.HiddenByPress) {
    _cursor->Disable();  // the release's effect shows only on a hidden hand
  }
  ReleaseAt({540, 900});
  StepFrames(1);
  EXPECT_EQ(HandShown(), c.ShownByRelease);
}

INSTANTIATE_TEST_SUITE_P(Cases, TutorialTouch,
                         testing::Values(TouchCase{"AtTheStart", 1, false, false},
                                         TouchCase{"HalfASecondIn", 30, false, false},
                                         TouchCase{"JustBeforeOneSecond", 57, false, false},
                                         TouchCase{"AfterOneSecond", 62, true, true},
                                         TouchCase{"LongAfter", 300, true, true}),
                         [](const testing::TestParamInfo<TouchCase>& p) {
                           return std::string(p.param.Name);
                         });

}  // namespace
}  // namespace tutorial_test
