// Delivery of pointer down, up and click to the handlers under the pointer.
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui_fixture.h"

namespace ui_test {
namespace {

using Events = std::vector<std::string>;
using engine::Vector2;

// The button is centred here and measures 300x120, so it covers x 390 to 690 and y 900 to 1020.
// kOff at (100, 100) lies outside it, and also outside the larger images that other tests centre
// on kOn.
constexpr Vector2 kOn{540, 960};
constexpr Vector2 kOff{100, 100};

class ButtonTest : public UiTest {
 protected:
  // The base set-up runs first because MakeCanvas needs the scene. The raw pointers refer to
  // components the scene owns, so a test must not use them after destroying the button's object.
  void SetUp() override {
    UiTest::SetUp();
    engine::Canvas& canvas = MakeCanvas();
    _image = &AddImage(canvas, "Button", kOn.x, kOn.y, 300, 120);
    _button = &_image->GetSceneObject().AddComponent<engine::Button>();
    _button->OnClick.AddListener([this] { ++_clicks; });
  }
  engine::Image* _image = nullptr;
  engine::Button* _button = nullptr;
  int _clicks = 0;
};

// Press and Release each run one frame, so the count is still zero while the pointer is down. The
// three idle frames at the end show that a finished click is not delivered again.
TEST_F(ButtonTest, DownAndUpOnTheButtonClickOnce) {
  Press(kOn);
  EXPECT_EQ(_clicks, 0);
  Release(kOn);
  EXPECT_EQ(_clicks, 1);
  StepFrames(3);
  EXPECT_EQ(_clicks, 1);
}

// Both events are queued before a single frame runs. Input has to hand them over one after the
// other; looking only at the pointer's state at the end of the frame would lose the click.
TEST_F(ButtonTest, PressAndReleaseInOneFrameClick) {
  GetEngine().GetInput().QueuePointerDown(kOn);
  GetEngine().GetInput().QueuePointerUp(kOn);
  StepFrames(1);
  EXPECT_EQ(_clicks, 1);
}

// Where the press and the release land, and whether that is a click.
struct GestureCase {
  std::string Name;
  Vector2 Down;
  Vector2 Up;
  // Expected number of clicks after the whole gesture.
  int Clicks;
};
void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.Name; }

class ButtonGestureTest : public ButtonTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(ButtonGestureTest, ClicksOnlyWhenPressAndReleaseAreOnIt) {
  Press(GetParam().Down);
  // The move gets a frame of its own, halfway along x at the height of the press. For SlidOff that
  // is (320, 960), already left of the button's edge at 390; for SlidWithinTheButton it is (610,
  // 960), still inside.
  GetEngine().GetInput().QueuePointerMove(
      {(GetParam().Down.x + GetParam().Up.x) / 2, GetParam().Down.y});
  StepFrames(1);
  Release(GetParam().Up);
  EXPECT_EQ(_clicks, GetParam().Clicks);
}

// SlidWithinTheButton releases at x 680, ten pixels inside the right edge at 690, so a click must
// tolerate movement as long as the pointer stays on the button.
INSTANTIATE_TEST_SUITE_P(
    Gestures, ButtonGestureTest,
    ::testing::Values(GestureCase{"OnAndOn", kOn, kOn, 1},
                      GestureCase{"SlidWithinTheButton", kOn, {kOn.x + 140, kOn.y}, 1},
                      GestureCase{"SlidOff", kOn, kOff, 0}, GestureCase{"SlidOn", kOff, kOn, 0},
                      GestureCase{"Elsewhere", kOff, kOff, 0}),
    [](const ::testing::TestParamInfo<GestureCase>& param) { return param.param.Name; });

// The flag is cleared by writing the field and set again through the setter, so a tap has to
// honour the field's current value whichever way it was changed.
TEST_F(ButtonTest, ANotInteractableButtonDoesNotClick) {
  _button->Interactable = false;
  Tap(kOn);
  EXPECT_EQ(_clicks, 0);
  _button->SetInteractable(true);
  Tap(kOn);
  EXPECT_EQ(_clicks, 1);
}

// The cover is a later sibling, so it lies on top at kOn even though it is smaller than the
// button. The button is not its ancestor, so the tap cannot bubble to it.
TEST_F(ButtonTest, AButtonCoveredByAnotherImageDoesNotClick) {
  AddImage(*_image->GetCanvas(), "Cover", kOn.x, kOn.y, 50, 50);
  Tap(kOn);
  EXPECT_EQ(_clicks, 0);
}

// The label's anchors span the button and its size delta is zero, so it covers the button exactly.
// Its object is a child of the button's object, which gives the tap a way up to the click handler.
TEST_F(ButtonTest, ATextOnTheButtonPassesTheClickUp) {
  engine::RectTransform& label =
      AddRect(*_button, "Label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  label.GetSceneObject().AddComponent<engine::Text>().SetText("Next");
  Tap(kOn);
  EXPECT_EQ(_clicks, 1);
}

TEST_F(ButtonTest, ClickRunsSceneBindingsThenListeners) {
  engine::SceneObject& panel = GetScene().CreateObject("Panel");
  // The binding names its method by a string, so SceneObject has to be registered by the time the
  // tap invokes it. Storing the binding before the registration is fine.
  _button->OnClick.Bindings.push_back({&panel, "SetActive", false});
  engine::TypeRegistry::Global().Register<engine::SceneObject>("SceneObject");
  Tap(kOn);
  EXPECT_FALSE(panel.ActiveSelf());
  EXPECT_EQ(_clicks, 1);
}

// The first tap is counted and then deactivates the object from inside its own click. The second
// tap must find nothing there to click, which leaves the count at 1.
TEST_F(ButtonTest, AButtonThatHidesItselfOnClickIsNotClickedAgain) {
  _button->OnClick.AddListener([this] { _button->GetSceneObject().SetActive(false); });
  Tap(kOn);
  Tap(kOn);
  EXPECT_EQ(_clicks, 1);
}

TEST_F(ButtonTest, ThePressedLookTintsTheGraphicWhileHeld) {
  // A frame passes before the first check so that the button can apply its normal tint to the
  // image.
  StepFrames(1);
  EXPECT_EQ(_image->DrawColor(), _button->NormalColor);
  Press(kOn);
  EXPECT_TRUE(_button->IsPressed());
  EXPECT_EQ(_image->DrawColor(), _button->PressedColor);
  // Releasing away from the button gives no click but must still end the pressed look.
  Release(kOff);
  EXPECT_FALSE(_button->IsPressed());
  EXPECT_EQ(_image->DrawColor(), _button->NormalColor);
  _button->Interactable = false;
  // Interactable was written directly as a field, so the disabled tint is only expected once a
  // frame has run.
  StepFrames(1);
  EXPECT_EQ(_image->DrawColor(), _button->DisabledColor);
}

// The object has no graphic when the button is added, so the button must find its image later
// instead of settling the question on creation.
TEST_F(UiTest, AButtonAddedBeforeItsImageStillTintsIt) {
  engine::Canvas& canvas = MakeCanvas();
  engine::RectTransform& rect =
      AddRect(canvas, "Button", {{0, 0}, {0, 0}, {0.5f, 0.5f}, kOn, {100, 100}});
  auto& button = rect.GetSceneObject().AddComponent<engine::Button>();
  auto& image = rect.GetSceneObject().AddComponent<engine::Image>();
  Press(kOn);
  EXPECT_EQ(image.DrawColor(), button.PressedColor);
  Release(kOn);
}

// The up event belongs to the handler that took the down, wherever the pointer is by then. The
// position it carries is the release point, x 100, not the point of the press.
TEST_F(UiTest, AHandlerReceivesDownAndUpEvenWhenReleasedElsewhere) {
  engine::Canvas& canvas = MakeCanvas();
  engine::Image& image = AddImage(canvas, "Pull", kOn.x, kOn.y, 200, 200);
  auto& hold = image.GetSceneObject().AddComponent<HoldHandler>();
  Press(kOn);
  EXPECT_EQ(hold.Downs, 1);
  EXPECT_EQ(hold.Ups, 0);
  StepFrames(5);  // held
  EXPECT_EQ(hold.Downs, 1);
  Release(kOff);
  EXPECT_EQ(hold.Ups, 1);
  EXPECT_FLOAT_EQ(hold.LastUpPosition.x, kOff.x);
}

// Releasing over a handler is not enough: without a down there first, it gets no up.
TEST_F(UiTest, APressBesideTheHandlerSendsItNothing) {
  engine::Canvas& canvas = MakeCanvas();
  engine::Image& image = AddImage(canvas, "Pull", kOn.x, kOn.y, 200, 200);
  auto& hold = image.GetSceneObject().AddComponent<HoldHandler>();
  Press(kOff);
  Release(kOn);
  EXPECT_EQ(hold.Downs, 0);
  EXPECT_EQ(hold.Ups, 0);
}

TEST_F(UiTest, EventsArriveDownUpClickInOrder) {
  engine::Canvas& canvas = MakeCanvas();
  engine::Image& image = AddImage(canvas, "Target", kOn.x, kOn.y);
  auto& recorder = image.GetSceneObject().AddComponent<RecordingHandler>();
  Tap(kOn);
  EXPECT_EQ(recorder.Events, (Events{"down", "up", "click"}));
}

TEST_F(UiTest, EventsBubbleToTheNearestAncestorWithAHandler) {
  engine::Canvas& canvas = MakeCanvas();
  engine::Image& outer = AddImage(canvas, "Outer", kOn.x, kOn.y, 400, 400);
  auto& outerRecorder = outer.GetSceneObject().AddComponent<RecordingHandler>();
  // Child positions count from the parent's lower left corner, so (200, 200) in the 400x400 outer
  // image is its centre, and (150, 150) in the 300x300 middle image likewise. All three images
  // therefore share kOn.
  engine::Image& middle = AddImage(outer, "Middle", 200, 200, 300, 300);
  auto& middleRecorder = middle.GetSceneObject().AddComponent<RecordingHandler>();
  AddImage(middle, "Icon", 150, 150, 50, 50);  // no handler of its own
  Tap(kOn);
  // The icon is hit first but handles nothing, so the events go to its parent. Delivery stops
  // there, and the outer recorder stays empty.
  EXPECT_EQ(middleRecorder.Events, (Events{"down", "up", "click"}));
  EXPECT_TRUE(outerRecorder.Events.empty());
}

// Both handlers sit on one object, so enabling is checked for each component and not for the
// object as a whole.
TEST_F(UiTest, DisabledHandlersAreSkipped) {
  engine::Canvas& canvas = MakeCanvas();
  engine::Image& image = AddImage(canvas, "Target", kOn.x, kOn.y);
  auto& off = image.GetSceneObject().AddComponent<RecordingHandler>();
  auto& on = image.GetSceneObject().AddComponent<RecordingHandler>();
  off.SetEnabled(false);
  Tap(kOn);
  EXPECT_TRUE(off.Events.empty());
  EXPECT_EQ(on.Events, (Events{"down", "up", "click"}));
}

TEST_F(UiTest, AnUpHandlerDeactivatedDuringTheHoldGetsNoUp) {
  engine::Canvas& canvas = MakeCanvas();
  engine::Image& image = AddImage(canvas, "Pull", kOn.x, kOn.y);
  auto& hold = image.GetSceneObject().AddComponent<HoldHandler>();
  Press(kOn);
  // The press has already chosen this object for the up event, so its active state must be looked
  // at again when the release is delivered.
  image.GetSceneObject().SetActive(false);
  Release(kOn);
  EXPECT_EQ(hold.Ups, 0);
}

TEST_F(UiTest, AHandlerDestroyedDuringTheHoldIsSkippedSafely) {
  engine::Canvas& canvas = MakeCanvas();
  engine::Image& image = AddImage(canvas, "Pull", kOn.x, kOn.y);
  image.GetSceneObject().AddComponent<HoldHandler>();
  Press(kOn);
  engine::Engine::Destroy(&image.GetSceneObject());
  // Destruction is carried out as the frame runs, so this step makes the press target disappear
  // before the release arrives.
  StepFrames(1);
  Release(kOn);
  EXPECT_EQ(engine::EventSystem::Current().PressUpTarget(), nullptr);
}

class ThrowingHandler : public engine::Component, public engine::IPointerDownHandler {
 public:
  void OnPointerDown(const engine::PointerEventData&) override { throw std::runtime_error("boom"); }
};

TEST_F(UiTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
  engine::Canvas& canvas = MakeCanvas();
  engine::Image& image = AddImage(canvas, "Target", kOn.x, kOn.y);
  // The throwing handler is added ahead of the recorder on the same object. The recorder still
  // gets its down, so the exception has to be caught around each handler and not around the whole
  // delivery.
  image.GetSceneObject().AddComponent<ThrowingHandler>();
  auto& recorder = image.GetSceneObject().AddComponent<RecordingHandler>();
  Tap(kOn);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "boom"));
  EXPECT_EQ(recorder.Events, (Events{"down", "up", "click"}));
}

// Adds a component to its own object in the middle of delivery.
class GrowingHandler : public engine::Component, public engine::IPointerDownHandler {
 public:
  void OnPointerDown(const engine::PointerEventData&) override {
    // The object's component list grows while delivery is working through it. Delivery must not
    // depend on iterators or references into a list that may move its storage.
    for (int i = 0; i < 8; ++i) {
      GetSceneObject().AddComponent<RecordingHandler>();
    }
  }
};

TEST_F(UiTest, AHandlerAddingComponentsToItsObjectDoesNotBreakDelivery) {
  engine::Canvas& canvas = MakeCanvas();
  engine::Image& image = AddImage(canvas, "Target", kOn.x, kOn.y);
  image.GetSceneObject().AddComponent<GrowingHandler>();
  // This reference is read after eight more components have joined the object, so components must
  // keep their address when others are added. The new recorders must not cause a second down for
  // this one either.
  auto& recorder = image.GetSceneObject().AddComponent<RecordingHandler>();
  Tap(kOn);
  EXPECT_EQ(recorder.Events, (Events{"down", "up", "click"}));
}

// The canvas can be raycast but holds no graphic. The targets are checked while the pointer is
// still down, when a hit would have set them.
TEST_F(UiTest, APressOnNoUiLeavesNoTargets) {
  MakeCanvas();
  Press(kOn);
  engine::EventSystem& system = engine::EventSystem::Current();
  EXPECT_EQ(system.PressDownTarget(), nullptr);
  EXPECT_EQ(system.PressClickTarget(), nullptr);
  Release(kOn);
}

}  // namespace
}  // namespace ui_test
