// The demonstrations of TutorialUi, one coroutine each, following their scripts step by step.
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "project/tutorial/tutorial.h"
#include "project/tutorial/tutorial_ui.h"

namespace game {
namespace {

engine::Vector3 ScreenPointOf(const engine::Camera& camera, const engine::Transform& point) {
  return camera.WorldToScreenPoint(point.Position());
}

}  // namespace

// Runs beside the demonstration as a second routine and touches only the hand's visibility, so the
// gesture goes on moving while a finger hides it. It has no exit of its own; StopDemonstration
// ends it.
engine::Routine TutorialUi::HideCursorCor() {
  co_await engine::Seconds{1.0f};
  while (true) {
    const engine::Input& input = GetScene().GetEngine().GetInput();
    if (input.GetPointerDown()) {
      _cursor->Disable();
    } else if (input.GetPointerUp() && (!_stoneAttached || _stoneFinished)) {
      _cursor->Enable();
    }
    co_await engine::NextFrame{};
  }
}

engine::Routine TutorialUi::TutorialT1Cor() {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) {
    engine::Log::Error("TutorialUi on " + GetSceneObject().Path() +
                       ": no main camera, the T1 hand cannot be placed");
    co_return;
  }
  // The points are dereferenced without a test because StartDemonstration checks them with
  // PointsSet before it starts the routine. They are projected once, so a later move of a point or
  // the camera does not shift the gesture.
  const engine::Vector3 point1 = ScreenPointOf(*camera, *_tutorial->T1Point1);
  const engine::Vector3 point2 = ScreenPointOf(*camera, *_tutorial->T1Point2);
  _cursor->SetPosition(point1);
  _cursor->Enable();
  while (true) {
    _cursor->SetPosition(point1);
    _cursor->ClickDown();
    co_await engine::Seconds{0.5f};
    // Arrival means within 10 units, not an exact match. A drag of 300 units at 14 units a frame
    // takes 21 steps: 20 are left after the 20th, 6 after the 21st.
    while (CursorDistanceTo(point2) > kArriveDistance) {
      MoveCursorTowards(point2);
      co_await engine::NextFrame{};
    }
    co_await engine::Seconds{0.3f};
    _cursor->ClickUp();
    co_await engine::Seconds{0.5f};
    co_await engine::NextFrame{};
  }
}

engine::Routine TutorialUi::TutorialT2Cor() {
  // The routine lives across many frames, so the camera is kept in a Ref that lost() can test
  // again, not in a raw pointer.
  const engine::Ref<engine::Camera> camera(engine::Camera::Main());
  // The points are re-read each cycle, as they may move (the stone is pulled in); one that is
  // gone ends the demonstration.
  auto lost = [this, &camera] {
    // The order matters: PointsSet dereferences _tutorial, so _tutorial has to be tested before
    // it.
    if (camera && _tutorial && _cursor && PointsSet(TutorialIndex::T2)) {
      return false;
    }
    engine::Log::Error("TutorialUi on " + GetSceneObject().Path() +
                       ": the main camera, the hand or a T2 point is gone; the demonstration ends");
    return true;
  };
  if (lost()) {
    co_return;
  }
  // This reference is kept across waits. Every read of a point below therefore follows a lost()
  // check with no co_await in between; keep that when adding steps.
  const Tutorial& tutorial = *_tutorial;
  _cursor->SetPosition(ScreenPointOf(*camera, *tutorial.T2Point1));
  _cursor->Enable();

  // First stage: how to catch the stone; ends after the cycle in which a catch happened.
  while (!_stoneAttached) {
    if (lost()) {
      co_return;
    }
    const engine::Vector3 point2 = ScreenPointOf(*camera, *tutorial.T2Point2);
    const engine::Vector3 point3 = ScreenPointOf(*camera, *tutorial.T2Point3);
    _cursor->SetPosition(ScreenPointOf(*camera, *tutorial.T2Point1));
    _cursor->ClickDown();
    co_await engine::Seconds{0.5f};
    // A catch cuts both drags short, and control falls through to ClickUp, so the hand is never
    // left pressed when the stage ends.
    while (CursorDistanceTo(point2) > kArriveDistance && !_stoneAttached) {
      MoveCursorTowards(point2);
      co_await engine::NextFrame{};
    }
    while (CursorDistanceTo(point3) > kArriveDistance && !_stoneAttached) {
      MoveCursorTowards(point3);
      co_await engine::NextFrame{};
    }
    // Counted frame by frame instead of awaiting Seconds, so a catch ends the pause at the next
    // frame. At 0.05 s a frame, 0.2 s lasts about four frames.
    for (float time = 0.2f; !_stoneAttached && time > 0;) {
      time -= FrameTime();
      co_await engine::NextFrame{};
    }
    _cursor->ClickUp();
    for (float time = 0.5f; !_stoneAttached && time > 0;) {
      time -= FrameTime();
      co_await engine::NextFrame{};
    }
  }

  // Hidden until the stone has come close.
  _cursor->Disable();
  while (true) {
    if (lost()) {
      co_return;
    }
    // Measured between world positions, unlike the drags, which compare screen points. With an
    // offset of 2.0, a gap of 2.1 keeps waiting and 2.0 goes on.
    const float gap =
        engine::Vector3::Distance(tutorial.T2Point3->Position(), tutorial.T2Point2->Position());
    if (gap <= _hookOffset) {
      break;
    }
    co_await engine::NextFrame{};
  }
  co_await engine::Seconds{1.0f};
  if (lost()) {
    co_return;
  }
  _cursor->Enable();

  // Second stage, until the next catch ends the demonstration.
  while (true) {
    if (lost()) {
      co_return;
    }
    // From here OnAttach takes the next catch as the end of T2, and HideCursorCor may show the
    // hand again. A catch during the hidden wait comes too early for that and leaves the
    // demonstration running.
    _stoneFinished = true;
    const engine::Vector3 point3 = ScreenPointOf(*camera, *tutorial.T2Point4);
    _cursor->SetPosition(ScreenPointOf(*camera, *tutorial.T2Point1));
    _cursor->ClickDown();
    co_await engine::Seconds{0.5f};
    // No test of _stoneAttached here: it has been true since the first stage and would end the
    // drag before its first step. The loop is left through lost() or when OnAttach stops the
    // routine.
    while (CursorDistanceTo(point3) > kArriveDistance) {
      MoveCursorTowards(point3);
      co_await engine::NextFrame{};
    }
    co_await engine::Seconds{0.3f};
    _cursor->ClickUp();
    co_await engine::Seconds{0.5f};
  }
}

}  // namespace game
