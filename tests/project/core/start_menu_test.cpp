// The start menu: the first release of a tap starts the level and takes the menu off the screen.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/project/support/rescue_fixture.h"

namespace rescue_test {
namespace {

const std::vector<std::string> kStarted = {"start-level", "start-game"};

// Build leaves the level open so that a test can queue input or add objects before Finish runs the
// start frame.
class StartMenuTap : public RescueTest {
 protected:
  void Build(bool withSquash, bool isTap = true) {
    BeginLevel();
    _menuObject = &GetScene().CreateObject("StartMenu");
    _view = &_menuObject->CreateChild("Panel");
    _view->SetActive(false);  // as the editor left it
    _menu = &_menuObject->AddComponent<framework::StartMenu>();
    _menu->IsTap = isTap;
    // The reference is set by field name, so renaming _view in the menu breaks this call.
    level_builder::LevelBuilder::SetReferenceField(*_menu, "_view", _view);
    if (withSquash) {
      engine::SceneObject& squash = _menuObject->CreateChild("Squash");
      level_builder::LevelBuilder::SetReferenceField(*_menu, "_squashObject", &squash);
    }
  }
  void Finish() {
    EndLevel();
    // Set only after the start frame, so a start signal sent during EndLevel comes before the
    // recorder knows the panel.
    Signals().View = _view;
  }
  engine::Input& Pointer() { return GetEngine().GetInput(); }

  engine::SceneObject* _menuObject = nullptr;
  engine::SceneObject* _view = nullptr;
  framework::StartMenu* _menu = nullptr;
};

TEST_F(StartMenuTap, TheFirstFrameAfterStartShowsThePanel) {
  Build(false);
  Finish();
  EXPECT_FALSE(_view->ActiveSelf()) << "the routine waits one frame";
  StepFrames(1);
  EXPECT_TRUE(_view->ActiveSelf());
  EXPECT_TRUE(Signals().Entries.empty());
}

class StartMenuRelease : public StartMenuTap, public testing::WithParamInterface<bool> {};

TEST_P(StartMenuRelease, StartsTheLevelOnceAndHidesTheMenuInThatFrame) {
  const bool withSquash = GetParam();
  Build(withSquash);
  Finish();
  StepFrames(3);
  // Press and release go into separate frames to show which of the two starts the level.
  Pointer().QueuePointerDown({500, 900});
  StepFrames(1);
  EXPECT_TRUE(Signals().Entries.empty()) << "a press alone starts nothing";
  Pointer().QueuePointerUp({500, 900});
  StepFrames(1);
  EXPECT_EQ(Signals().Entries, kStarted);
  // A single entry shows that the signal fired once, and its value that the panel was still active
  // at that moment.
  EXPECT_EQ(Signals().ViewActiveAtStart, std::vector<bool>{true})
      << "subscribers run before the panel is hidden";
  EXPECT_FALSE(_view->ActiveSelf());
  EXPECT_FALSE(_menuObject->ActiveSelf());
  // Three more full taps, which must find no menu left to react to them.
  for (int i = 0; i < 3; ++i) {
    Pointer().QueuePointerDown({100, 100});
    StepFrames(1);
    Pointer().QueuePointerUp({100, 100});
    StepFrames(1);
  }
  EXPECT_EQ(Signals().Entries, kStarted) << "later releases do nothing";
  EXPECT_FALSE(_view->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Squash, StartMenuRelease, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& row) {
                           return std::string(row.param ? "WithASquashObject" : "WithoutOne");
                         });

TEST_F(StartMenuTap, AReleaseInTheVeryFirstFrameStartsTheLevelAndThePanelStaysHidden) {
  Build(false);
  // Queued before Finish, so both events are handled in the start frame, before the routine's
  // one-frame wait is over.
  Pointer().QueuePointerDown({500, 900});
  Pointer().QueuePointerUp({500, 900});
  Finish();
  EXPECT_EQ(Signals().Entries, kStarted);
  // Enough frames for a surviving show routine to bring the panel back, which must not happen.
  StepFrames(5);
  EXPECT_FALSE(_view->ActiveSelf()) << "the show routine ended with the menu's object";
  EXPECT_FALSE(_menuObject->ActiveSelf());
}

TEST_F(StartMenuTap, AReleaseOverAUiControlStartsTheLevelToo) {
  Build(false);
  // A button covering the screen, on its own canvas.
  engine::SceneObject& canvas = GetScene().CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::GraphicRaycaster>();
  engine::SceneObject& control = canvas.CreateChild("Settings");
  auto& rect = control.AddComponent<engine::RectTransform>();
  // Anchors from 0 to 1 with a zero size delta stretch the control over its whole canvas, so the
  // tap at {540, 960} lands on it.
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetSizeDelta({0, 0});
  // The button needs a graphic for the raycaster to hit.
  control.AddComponent<engine::Image>();
  auto& button = control.AddComponent<engine::Button>();
  int clicks = 0;
  button.OnClick.AddListener([&clicks] { ++clicks; });
  Finish();
  StepFrames(2);
  Pointer().QueuePointerDown({540, 960});
  StepFrames(1);
  Pointer().QueuePointerUp({540, 960});
  StepFrames(1);
  // Both checks matter: the menu must neither swallow the control's click nor be blocked by the
  // control.
  EXPECT_EQ(clicks, 1) << "the control got its click";
  EXPECT_EQ(Signals().Entries, kStarted);
}

TEST_F(StartMenuTap, WithoutTapOnlyOnClickStarts) {
  // The second argument turns IsTap off.
  Build(false, false);
  Finish();
  StepFrames(2);
  Pointer().QueuePointerDown({500, 900});
  Pointer().QueuePointerUp({500, 900});
  StepFrames(2);
  EXPECT_TRUE(Signals().Entries.empty());
  // The panel is still shown by its routine, so IsTap affects only the reaction to the pointer.
  EXPECT_TRUE(_view->ActiveSelf());
  // No frame is stepped after this call, so the signals and the hiding have to happen before it
  // returns.
  _menu->OnClick();
  EXPECT_EQ(Signals().Entries, kStarted) << "inside the OnClick call";
  EXPECT_FALSE(_view->ActiveSelf());
  EXPECT_FALSE(_menuObject->ActiveSelf());
}

TEST_F(StartMenuTap, OnClickIsBindableByAControl) {
  Build(false, false);
  Finish();
  // Looks the operation up by name, as a control bound to it in scene data would, so renaming or
  // unregistering OnClick breaks such bindings even though the code still compiles.
  const engine::OperationInfo* op =
      engine::DescriptorOf<framework::StartMenu>().FindOperation("OnClick");
  ASSERT_NE(op, nullptr);
  op->Invoke(*_menu, {});
  EXPECT_EQ(Signals().Entries, kStarted);
}

TEST_F(StartMenuTap, AMenuWithoutAPanelStillStartsTheLevel) {
  // Set up by hand because Build always assigns a panel. Finish is not used either, so the
  // recorder gets no view.
  BeginLevel();
  engine::SceneObject& menuObject = GetScene().CreateObject("StartMenu");
  menuObject.AddComponent<framework::StartMenu>();
  Pointer().QueuePointerDown({500, 900});
  Pointer().QueuePointerUp({500, 900});
  EndLevel();
  StepFrames(2);
  EXPECT_EQ(Signals().Entries, kStarted);
  EXPECT_FALSE(menuObject.ActiveSelf());
  // The missing panel is reported as an error in the log but must not stop the signals or the
  // hiding of the menu.
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "_view is not set"));
}

}  // namespace
}  // namespace rescue_test
