// The tutorial's hand: shown and hidden through its animator's object, and its press and
// release animation of the animator float "Click".
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/project/support/tutorial_fixture.h"

namespace tutorial_test {
namespace {

TEST_F(TutorialTest, CursorEnableDisableAndSetPositionActOnTheHand) {
  Build(Index::None, false);
  _view->SetActive(true);
  _cursor->Enable();
  EXPECT_TRUE(HandShown());
  _cursor->Disable();
  EXPECT_FALSE(HandShown());
  _cursor->SetPosition({320, 640, 12});
  StepFrames(1);  // a layout pass adopts the write
  EXPECT_EQ(HandAt(), (Vector3{320, 640, 12}));
}

struct ClickCase {
  const char* Name;
  float FrameTime;
  int FramesDown;     // frames of ClickDown before the turn (0: no turn, only ClickDown)
  float MinPeak;      // the value at the turn is at least this
  int TurnFrames;     // frames after ClickUp
  float ExpectEnd;    // value after them, +- 0.06
  bool PressSettles;  // the press has ended by the turn: its value stays
};

class CursorClick : public TutorialTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(CursorClick, PressAndReleaseMoveClickAtThreeUnitsPerSecond) {
  const ClickCase& c = GetParam();
  Build(Index::None, false);
  _view->SetActive(true);
  _cursor->Enable();
  _cursor->ClickDown();
  StepFrames(c.FramesDown, c.FrameTime);
  EXPECT_GE(Click(), c.MinPeak);
  if (c.PressSettles) {
    const float peak = Click();
    StepFrames(20, c.FrameTime);
    EXPECT_EQ(Click(), peak) << "a press never runs on past its target";
  }
  _cursor->ClickUp();
  const float atTurn = Click();
  StepFrames(1, c.FrameTime);
  EXPECT_LT(Click(), atTurn) << "the release turns back from where the value stands";
  StepFrames(c.TurnFrames - 1, c.FrameTime);
  EXPECT_NEAR(Click(), c.ExpectEnd, 0.06f);
  // And the animation has ended there: the value stays.
  const float end = Click();
  StepFrames(30, c.FrameTime);
  EXPECT_EQ(Click(), end);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CursorClick,
    testing::Values(
        // A full press (~1/3 s at 60 fps), then a full release.
        ClickCase{"FullPressThenRelease", 1.0f / 60, 25, 0.95f, 25, 0.0f, true},
        // A release from a press cut short turns back from halfway.
        ClickCase{"ReleaseFromHalfway", 1.0f / 60, 10, 0.45f, 15, 0.0f, false},
        // Long frames step over the 0.05 window (0.945, then 1.08): the animation still ends.
        ClickCase{"LongFrames", 0.045f, 10, 0.95f, 10, 0.0f, true}),
    [](const testing::TestParamInfo<ClickCase>& p) { return std::string(p.param.Name); });

TEST_F(TutorialTest, CursorClickDownDuringAReleaseTurnsBackUp) {
  Build(Index::None, false);
  _view->SetActive(true);
  _cursor->ClickDown();
  StepFrames(25);
  _cursor->ClickUp();
  StepFrames(8);
  const float midway = Click();
  ASSERT_GT(midway, 0.4f);
  ASSERT_LT(midway, 0.8f);
  _cursor->ClickDown();
  StepFrames(1);
  EXPECT_GT(Click(), midway);
  StepFrames(30);
  EXPECT_NEAR(Click(), 1.0f, 0.06f);
}

}  // namespace
}  // namespace tutorial_test
