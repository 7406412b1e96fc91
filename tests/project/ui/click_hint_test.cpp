// The click hint overlay: its two signals, the half-second delay before it pulses, and the
// start menu's hint that uses it.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "template/ui/animator_scale.h"
#include "template/ui/click_tutoral_ui.h"
#include "template/ui/start_menu_hint.h"
#include "tests/project/support/ui_level.h"

namespace controls_test {
namespace {

using engine::Vector2;
using engine::Vector3;
using Hint = framework::ClickTutoralUi;

// Frames of the hint's scene: the first after the start, then the time the animator came on.
class PulseWatch : public engine::Component {
 public:
  // Tested before it is used, so a watch without a target counts nothing.
  engine::Ref<engine::Animator> Animator;
  int SwitchOns = 0;
  // Stays -1 until the first switch-on, and a later one overwrites it. Tests that read it
  // therefore check the count as well.
  double SwitchOnTime = -1;

 protected:
  // Samples once a frame, after the frame's updates. A switch off and on again between two samples
  // goes uncounted, and the recorded time can trail the real switch by up to a frame.
  void LateUpdate() override {
    // Both switches matter: the hint is expected to leave the animator disabled and its object
    // inactive while it does not pulse. ActiveSelf ignores the parents, so hiding the view alone
    // would still count as on here.
    const bool on = Animator && Animator->Enabled() && Animator->GetSceneObject().ActiveSelf();
    // Counts the change from off to on, not the frames spent on, so one long pulse gives 1.
    if (on && !_was) {
      ++SwitchOns;
      SwitchOnTime = GetScene().GetEngine().GetTime().Now();
    }
    _was = on;
  }

 private:
  bool _was = false;
};

class ClickHint : public ui_level::UiLevelTest {
 protected:
  void Build(bool withStartMenuHint = false) {
    BeginLevel();
    engine::SceneObject& overlay = AddPanel(Canvas(), "ClickHint");
    _view = &AddUi(overlay, "View", {540, 960}, {200, 200});
    _hand = &AddUi(*_view, "Hand", {100, 100}, {120, 150}).AddComponent<engine::Animator>();
    _hand->GetSceneObject().AddComponent<engine::Image>().Sprite = "hand";
    // The peak of the swing. The scale test's limits of 1.03 and 1.17 sit just inside the range
    // from 1 to this 1.2.
    _hand->GetSceneObject().AddComponent<framework::AnimatorScale>().ScaleAt1 = 1.2f;
    _hint = &overlay.AddComponent<Hint>();
    // This field takes the view's RectTransform, not its scene object, because the hint moves the
    // view as well as showing it.
    Set(*_hint, "_view", _view->GetComponent<engine::RectTransform>());
    Set(*_hint, "_animator1", _hand);
    if (withStartMenuHint) {
      // The fixture's setters cover references, floats and text, so the vector is written straight
      // through the field's address. This has to happen before EndLevel, whose start frame already
      // shows the hint.
      auto& menuHint =
          GetScene().CreateObject("StartMenu").AddComponent<framework::StartMenuHint>();
      *static_cast<Vector2*>(engine::DescriptorOf<framework::StartMenuHint>()
                                 .FindField("_position")
                                 ->Address(menuHint)) = {700, 420};
    }
    _watch = &GetScene().CreateObject("Watch").AddComponent<PulseWatch>();
    _watch->Animator = _hand;
    _start = GetEngine().GetTime().Now();
    EndLevel();
  }
  bool Shown() const { return _view->ActiveSelf(); }
  bool Pulsing() const { return _hand->Enabled() && _hand->GetSceneObject().ActiveSelf(); }
  Vector2 Anchored() const {
    return _view->GetComponent<engine::RectTransform>()->AnchoredPosition();
  }
  // The handlers run inside Fire: the tests check Shown() right after this call, with no frame
  // between.
  void Show(bool active) {
    Hint::ClickTutorialSignal s;
    s.IsActive = active;
    Bus().Fire(s);
  }
  // Position has three components but the anchored position has two, so z is dropped: {300, 400,
  // 9} lands at (300, 400).
  void ShowAt(bool active, Vector3 position) {
    Hint::ClickTutorialAnchorPositionSignal s;
    s.IsActive = active;
    s.Position = position;
    Bus().Fire(s);
  }
  double Now() { return GetEngine().GetTime().Now(); }

  engine::SceneObject* _view = nullptr;
  engine::Animator* _hand = nullptr;
  Hint* _hint = nullptr;
  PulseWatch* _watch = nullptr;
  double _start = 0;
};

TEST_F(ClickHint, TheStartHookHidesTheHintAndStopsItsAnimation) {
  Build();
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(_hand->Enabled());
  EXPECT_FALSE(_hand->GetSceneObject().ActiveSelf());
}

TEST_F(ClickHint, AStartShowsTheHintAtOnceAndThePulseHalfASecondLater) {
  Build();
  const double shownAt = Now();
  Show(true);
  EXPECT_TRUE(Shown());
  EXPECT_FALSE(Pulsing());
  StepFrames(60);
  ASSERT_EQ(_watch->SwitchOns, 1);
  // The tolerance of 1.5 frames, 0.025 s, covers the frame rounding of both the delay and the
  // watch's sampling.
  EXPECT_NEAR(_watch->SwitchOnTime - shownAt, 0.5, 1.5 / 60);
  EXPECT_TRUE(Shown());
}

TEST_F(ClickHint, TwoStartsApartSwitchThePulseOnOnceAfterTheSecond) {
  Build();
  Show(true);
  StepFrames(18);  // 0.3 s
  const double second = Now();
  // The first start alone would switch on at 0.5 s; this one moves that to 0.8 s. The count rules
  // out two switch-ons, and the time rules out the first start's timer having won.
  Show(true);
  StepFrames(60);
  EXPECT_EQ(_watch->SwitchOns, 1);
  EXPECT_NEAR(_watch->SwitchOnTime - second, 0.5, 1.5 / 60);
}

TEST_F(ClickHint, APositionSignalMovesTheHintInBothCases) {
  Build();
  ShowAt(false, {300, 400, 9});
  EXPECT_EQ(Anchored(), (Vector2{300, 400}));
  EXPECT_FALSE(Shown()) << "moved, and kept hidden";
  // 40 frames are about 0.67 s, past the half second, so a delay wrongly started by the move would
  // show up here.
  StepFrames(40);
  EXPECT_FALSE(Pulsing());
  ShowAt(true, {640, 720, 0});
  EXPECT_EQ(Anchored(), (Vector2{640, 720}));
  EXPECT_TRUE(Shown());
  StepFrames(40);
  EXPECT_TRUE(Pulsing());
  Show(false);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(Pulsing());
}

// Decided where the overlay leaves it open: a stop also cancels a pending switch-on, so a
// hidden hint's animator never comes on by itself.
TEST_F(ClickHint, AStopSoonAfterAStartCancelsTheSwitchOn) {
  Build();
  Show(true);
  // 0.2 s, well inside the delay, so the switch-on is still pending when the stop arrives.
  StepFrames(12);
  Show(false);
  StepFrames(60);
  EXPECT_EQ(_watch->SwitchOns, 0);
  EXPECT_FALSE(_hand->GetSceneObject().ActiveSelf());
  Show(true);
  StepFrames(10);
  EXPECT_FALSE(Pulsing()) << "a later start waits its own half second";
  StepFrames(30);
  EXPECT_TRUE(Pulsing());
}

TEST_F(ClickHint, ThePulseSwingsTheHandsScaleWhileTheAnimatorRuns) {
  Build();
  Show(true);
  // Just past the 30 frames of the delay, so the sampling below covers one second of a running
  // pulse.
  StepFrames(31);
  // Both start outside the possible scales, so the first sample replaces them.
  float low = 10, high = 0;
  for (int i = 0; i < 60; ++i) {
    StepFrames(1);
    low = std::min(low, _hand->GetSceneObject().LocalScale().x);
    high = std::max(high, _hand->GetSceneObject().LocalScale().x);
  }
  EXPECT_LT(low, 1.03f);
  EXPECT_GT(high, 1.17f);
}

TEST_F(ClickHint, TheStartMenuPointsTheHintAtItsTapAreaUntilTheLevelStarts) {
  Build(true);
  EXPECT_TRUE(Shown()) << "shown from the scene's start";
  EXPECT_EQ(Anchored(), (Vector2{700, 420}));
  StepFrames(40);
  EXPECT_TRUE(Pulsing());
  StartLevel();
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(Pulsing());
}

}  // namespace
}  // namespace controls_test
