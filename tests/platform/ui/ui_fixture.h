/*
 * Builds small UI trees in a test scene and sends pointer input through the engine's frame loop. A
 * test makes a canvas, hangs rects or images under it, then either queues pointer events and steps
 * frames, or asks the current event system for a raycast directly. Events reach handler
 * components, which record what they were given so that the test can compare it afterwards. The
 * scene owns everything created here, so the returned references last only as long as their
 * objects.
 */
#pragma once
// Shared by the UI tests: a canvas on the 1080x1920 screen, rect/image/text factories, and a
// pointer driven one frame at a time.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/support/engine_fixture.h"

namespace ui_test {

// The defaults describe a 100x100 rect in the middle of its parent. Tests fill it with brace lists
// by position, so changing the order of the fields would silently alter their meaning.
struct RectSetup {
  engine::Vector2 AnchorMin{0.5f, 0.5f};
  engine::Vector2 AnchorMax{0.5f, 0.5f};
  engine::Vector2 Pivot{0.5f, 0.5f};
  engine::Vector2 Position;
  engine::Vector2 SizeDelta{100, 100};
};

// Each side is checked separately without stopping, so one run reports every side that is off. The
// tolerance absorbs float rounding from anchors and scales.
inline void ExpectRect(const engine::Rect& actual, const engine::Rect& expected,
                       float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.X, expected.X, tolerance) << "x";
  EXPECT_NEAR(actual.Y, expected.Y, tolerance) << "y";
  EXPECT_NEAR(actual.Width, expected.Width, tolerance) << "width";
  EXPECT_NEAR(actual.Height, expected.Height, tolerance) << "height";
}

class UiTest : public testing_support::EngineTest {
 protected:
  // Without a raycaster the canvas still lays out its children, but pointers and raycasts do not
  // find them.
  engine::Canvas& MakeCanvas(const std::string& name = "Canvas", bool raycaster = true) {
    engine::SceneObject& object = GetScene().CreateObject(name);
    engine::Canvas& canvas = object.AddComponent<engine::Canvas>();
    if (raycaster) {
      object.AddComponent<engine::GraphicRaycaster>();
    }
    return canvas;
  }

  static engine::RectTransform& AddRect(engine::SceneObject& parent, const std::string& name,
                                        const RectSetup& setup = {}) {
    engine::SceneObject& object = parent.CreateChild(name);
    engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin(setup.AnchorMin);
    rect.SetAnchorMax(setup.AnchorMax);
    rect.SetPivot(setup.Pivot);
    rect.SetSizeDelta(setup.SizeDelta);
    rect.SetAnchoredPosition(setup.Position);
    return rect;
  }
  // Lets a canvas, image or rect be given as the parent directly; the new object goes under that
  // component's scene object.
  static engine::RectTransform& AddRect(engine::Component& parent, const std::string& name,
                                        const RectSetup& setup = {}) {
    return AddRect(parent.GetSceneObject(), name, setup);
  }

  // An image centred at (x, y) pixels of the canvas, w x h.
  static engine::Image& AddImage(engine::Component& parent, const std::string& name, float x,
                                 float y, float w = 100, float h = 100) {
    RectSetup setup;
    // Both anchors sit at the parent's lower left corner, so x and y count from there. Under
    // another image they are local to it: (200, 200) is the centre of a 400x400 parent.
    setup.AnchorMin = setup.AnchorMax = {0, 0};
    setup.Position = {x, y};
    setup.SizeDelta = {w, h};
    return AddRect(parent, name, setup).GetSceneObject().AddComponent<engine::Image>();
  }

  // Queuing alone delivers nothing; the frame that follows handles the event. A Tap therefore
  // takes two frames, with the pointer held between them.
  void Press(engine::Vector2 at) {
    GetEngine().GetInput().QueuePointerDown(at);
    StepFrames(1);
  }
  void Release(engine::Vector2 at) {
    GetEngine().GetInput().QueuePointerUp(at);
    StepFrames(1);
  }
  void Tap(engine::Vector2 at) {
    Press(at);
    Release(at);
  }
  // Goes around the input queue and runs no frame, so it shows the tree exactly as it is at the
  // call, topmost hit first.
  std::vector<engine::RaycastResult> RaycastAt(engine::Vector2 at) {
    engine::EventSystem& system = engine::EventSystem::Current();
    engine::PointerEventData data(system);
    data.Position = at;
    std::vector<engine::RaycastResult> results;
    system.RaycastAll(data, results);
    return results;
  }
  std::vector<std::string> HitNames(engine::Vector2 at) {
    std::vector<std::string> names;
    for (const engine::RaycastResult& r : RaycastAt(at)) {
      // An invalid result gets a marker in place of a name, so its target is never followed and
      // the mismatch still shows in the comparison.
      names.push_back(r.IsValid() ? r.Target->Name() : "<invalid>");
    }
    return names;
  }
};

// Records every pointer event it receives, in order.
class RecordingHandler : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IPointerClickHandler {
 public:
  std::vector<std::string> Events;
  void OnPointerDown(const engine::PointerEventData&) override { Events.push_back("down"); }
  void OnPointerUp(const engine::PointerEventData&) override { Events.push_back("up"); }
  void OnPointerClick(const engine::PointerEventData&) override { Events.push_back("click"); }
};

// Only down and up, like an on-screen hold button.
class HoldHandler : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler {
 public:
  int Downs = 0;
  int Ups = 0;
  engine::Vector2 LastUpPosition;
  void OnPointerDown(const engine::PointerEventData&) override { ++Downs; }
  void OnPointerUp(const engine::PointerEventData& data) override {
    ++Ups;
    // Kept so that a test can tell the release point from the point of the press.
    LastUpPosition = data.Position;
  }
};

}  // namespace ui_test
