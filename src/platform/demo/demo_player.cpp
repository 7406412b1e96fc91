/*
 * Each `QueueFrame` call looks at the current step, queues at most one pointer event on the
 * engine's `Input`, and moves on once that step has had its frames. `_step` and `_stepFrame` hold
 * the progress between calls, and `_pointer` carries the last position from one gesture to the
 * next. A failure is recorded once as text, which also makes `Done()` true and so ends the track.
 */
#include "platform/demo/demo_player.h"

#include <cmath>

#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace engine {

// The pointer starts at the centre of the real screen, replacing the header's default, so a track
// that opens with a move has a sensible start.
DemoPlayer::DemoPlayer(Engine& engine, DemoTrack track, ConditionFn conditions, float frameTime)
    : _engine(engine),
      _track(std::move(track)),
      _conditions(std::move(conditions)),
      _frameTime(frameTime) {
  _pointer = {engine.GetScreen().Width * 0.5f, engine.GetScreen().Height * 0.5f};
}

// The step number in the message counts from 0, like the `steps[i]` in the parser's messages.
void DemoPlayer::Fail(const std::string& why) {
  _failure = _track.Name + ": step " + std::to_string(_step) + ": " + why;
}

// The reset matters because a tap leaves `_stepFrame` at 1 and a click leaves it at -1; the next
// step must start from 0.
void DemoPlayer::Advance() {
  ++_step;
  _stepFrame = 0;
}

bool DemoPlayer::ScreenPointOf(const DemoStep& step, Vector2& out) {
  if (step.Target.empty()) {
    out = {_engine.GetScreen().Width * 0.5f, _engine.GetScreen().Height * 0.5f};
    return true;
  }
  // Looked up anew on each call, so no pointer to a scene object is kept between frames.
  SceneObject* object = _engine.ActiveScene().FindObject(step.Target);
  if (!object) {
    Fail("no object \"" + step.Target + "\" in scene " + _engine.ActiveScene().Name());
    return false;
  }
  // A UI object is aimed at the centre of its screen rect (the offset in pixels), so a track
  // can hold an on-screen control: a press, a hold, a release.
  if (const RectTransform* rect = object->GetComponent<RectTransform>()) {
    const Rect r = rect->ScreenRect();
    out = {r.X + r.Width * 0.5f + step.Offset.x, r.Y + r.Height * 0.5f + step.Offset.y};
    return true;
  }
  Camera* camera = Camera::Main();
  if (!camera) {
    Fail("the scene has no camera");
    return false;
  }
  Vector3 screen = camera->WorldToScreenPoint(object->Position() + step.Offset);
  out = {screen.x, screen.y};
  return true;
}

bool DemoPlayer::ClickFrame(const DemoStep& step) {
  Input& input = _engine.GetInput();
  Scene& scene = _engine.ActiveScene();
  // A negative `_stepFrame` marks the click's second frame, after the press was queued.
  if (_stepFrame < 0) {
    // The press went down last frame: the event system has chosen its target by now.
    SceneObject* hit = EventSystem::Of(scene).PressDownTarget();
    SceneObject* named = scene.FindObject(step.Target);
    bool onTarget = false;
    // Walks from the named object up through its parents, so a press caught by an enclosing
    // control still counts. With no hit, or with the named object gone, nothing matches and the
    // step fails.
    for (SceneObject* o = named; o && !onTarget; o = o->Parent()) {
      onTarget = o == hit;
    }
    if (!onTarget) {
      Fail("the press on \"" + step.Target + "\" reached " +
           (hit ? "\"" + hit->Path() + "\"" : std::string("no UI control")));
      return false;
    }
    input.QueuePointerUp(_pointer);
    Advance();
    return true;
  }
  SceneObject* control = scene.FindObject(step.Target);
  RectTransform* rect = control ? control->GetComponent<RectTransform>() : nullptr;
  // An object of the wrong sort fails at once, while a missing or inactive one is waited for
  // below.
  if (control && !rect) {
    Fail("\"" + step.Target + "\" is not a UI object (it has no RectTransform)");
    return false;
  }
  if (!control || !control->ActiveInHierarchy()) {
    if (_stepFrame >= static_cast<int>(std::lround(step.Seconds / _frameTime))) {
      Fail("no active UI control \"" + step.Target + "\" within " + std::to_string(step.Seconds) +
           " s");
      return false;
    }
    ++_stepFrame;
    return true;
  }
  Rect r = rect->ScreenRect();
  // Kept in `_pointer` so the release lands where the press did, even if the control moves in
  // between.
  _pointer = {r.X + r.Width * 0.5f, r.Y + r.Height * 0.5f};
  input.QueuePointerDown(_pointer);
  _stepFrame = -1;  // released next frame
  return true;
}

bool DemoPlayer::QueueFrame() {
  Input& input = _engine.GetInput();
  // Steps that take no frame of their own run back to back within one frame's queue.
  for (int guard = 0; guard < 64 && !Done(); ++guard) {
    const DemoStep& step = _track.Steps[_step];
    auto frames = [&](float seconds) {
      // Rounds to whole frames: 0.5 s at 1/60 s a frame gives 30.
      return static_cast<int>(std::lround(seconds / _frameTime));
    };
    switch (step.StepKind) {
      case DemoStep::Kind::Wait:
      case DemoStep::Kind::Hold:
        // A 30-frame wait returns from 30 calls; the 31st advances and starts the next step in
        // that same call. A wait of 0 takes no frame.
        if (_stepFrame >= frames(step.Seconds)) {
          Advance();
          continue;
        }
        ++_stepFrame;
        return true;
      case DemoStep::Kind::Tap:
      case DemoStep::Kind::Press: {
        if (step.StepKind == DemoStep::Kind::Tap && _stepFrame == 1) {
          input.QueuePointerUp(_pointer);  // a finger lifts in the frame after it touched
          Advance();
          return true;
        }
        if (!ScreenPointOf(step, _pointer)) {
          return false;
        }
        input.QueuePointerDown(_pointer);
        if (step.StepKind == DemoStep::Kind::Tap) {
          _stepFrame = 1;
        } else {
          Advance();
        }
        return true;
      }
      case DemoStep::Kind::MoveTo: {
        Vector2 target;
        if (!ScreenPointOf(step, target)) {
          return false;
        }
        // At least one frame, so a move of 0 seconds jumps straight to the target and the division
        // below never sees zero.
        int total = std::max(1, frames(step.Seconds));
        if (_stepFrame == 0) {
          _moveFrom = _pointer;
        }
        ++_stepFrame;
        // Counted after the increment: a 72-frame move runs from 1/72 to exactly 1 and ends on the
        // target's current position.
        float t = static_cast<float>(_stepFrame) / static_cast<float>(total);
        _pointer = Vector2::Lerp(_moveFrom, target, t);
        input.QueuePointerMove(_pointer);
        if (_stepFrame >= total) {
          Advance();
        }
        return true;
      }
      case DemoStep::Kind::Release:
        input.QueuePointerUp(_pointer);
        Advance();
        return true;
      case DemoStep::Kind::Click:
        return ClickFrame(step);
      case DemoStep::Kind::WaitFor:
        // Asked before the timeout is tested, so a condition that turns true on the last frame
        // still passes.
        if (_conditions && _conditions(step.Condition)) {
          Advance();
          continue;
        }
        if (_stepFrame >= frames(step.Seconds)) {
          Fail("\"" + step.Condition + "\" did not happen within " + std::to_string(step.Seconds) +
               " s");
          return false;
        }
        ++_stepFrame;
        return true;
    }
  }
  // Reached when the last step ended without using a frame, or after 64 such steps in a row; the
  // latter returns true and the rest go on in the next call.
  return !Done();
}

}  // namespace engine
