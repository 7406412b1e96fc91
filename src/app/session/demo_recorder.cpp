/*
 * Turns live pointer input into a demo track and writes it as JSON. Observe is called once per
 * frame and moves between waiting for a level, idle, finger held and written; time gathers as idle
 * time or as a drag segment until an event turns it into steps. Target expresses a pointer
 * position as an object's path and an offset, so the steps carry no pixels. Finish closes the
 * track when the scene changes or when the caller asks, and Observe ignores input from then on.
 */
#include "app/session/demo_recorder.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>

#include "app/session/game_session.h"
#include "platform/core/camera.h"
#include "platform/core/layers.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "project/core/system_input.h"

namespace app {
namespace {

using engine::DemoStep;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

// A drag is cut into moves of about this length, so a curved path stays close to the original.
constexpr float kSegmentSeconds = 0.25f;
constexpr float kStillPixels = 0.5f;  // a finger that moves less in a frame holds still

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
      out += buffer;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Prints three decimals and trims them: 1.5 gives "1.5" and 100 gives "100", since the decimal
// point stops the loop before the whole digits. A tiny negative such as -0.0001 is trimmed to "-0"
// and becomes "0".
std::string Number(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(v));
  std::string s = buffer;
  while (s.size() > 1 && s.back() == '0') {
    s.pop_back();
  }
  if (s.back() == '.') {
    s.pop_back();
  }
  return s == "-0" ? "0" : s;
}

std::string RootName(const SceneObject& o) {
  const SceneObject* top = &o;
  while (top->Parent()) {
    top = top->Parent();
  }
  return top->Name();
}

// A path that the demo player resolves back to this very object (sibling names may repeat).
bool Addressable(const SceneObject& o) { return o.GetScene().FindObject(o.Path()) == &o; }

}  // namespace

DemoRecorder::DemoRecorder(engine::Engine& engine, std::string file)
    : _engine(engine), _file(std::move(file)) {
  std::filesystem::path p(_file);
  // The track is named after the file without folder or extension: "runs/a.json" gives "a".
  _track.Name = p.stem().string();
}

void DemoRecorder::Begin(const GameSession& session) {
  (void)session;
  _track.Scene = _engine.ActiveScene().BuildIndex();
  _track.Steps.clear();
  _state = State::Idle;
  _idle = 0;
  std::printf("record: recording scene %d \"%s\" into %s\n", _track.Scene,
              _engine.ActiveScene().Name().c_str(), _file.c_str());
}

// Joins a wait to a wait before it and a hold to a hold, so holds of 0.3 and 0.2 s become one of
// 0.5 s. Moves stay separate because each has its own target.
void DemoRecorder::Emit(DemoStep step) {
  if (!_track.Steps.empty()) {
    DemoStep& last = _track.Steps.back();
    bool sameTime =
        (step.StepKind == DemoStep::Kind::Wait || step.StepKind == DemoStep::Kind::Hold) &&
        last.StepKind == step.StepKind;
    if (sameTime) {
      last.Seconds += step.Seconds;
      return;
    }
  }
  _track.Steps.push_back(std::move(step));
}

// Finds an object to describe `pointer` by, and the world offset from it. A press looks under the
// pointer first; a drag's end point goes straight to the nearest object on screen. False without a
// main camera or any usable object.
bool DemoRecorder::Target(Vector2 pointer, bool underPointer, std::string& path,
                          Vector3& offset) const {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) {
    return false;
  }
  const SceneObject* found = nullptr;
  if (underPointer) {
    const engine::Ray ray = camera->ScreenPointToRay(Vector3(pointer.x, pointer.y, 0));
    engine::RaycastHit hit;
    // Hooks are tried before roots, with the radius and reach that the game's own input class
    // defines; a later layer is cast only while nothing has been found.
    for (const char* layer : {"Hook", "Root"}) {
      if (!found &&
          engine::Physics::SphereCast(ray, game::SystemInput::kCastRadius,
                                      game::SystemInput::kCastDistance,
                                      engine::LayerMask::GetMask({layer}), hit) &&
          hit.Collider) {
        found = &hit.Collider->GetSceneObject();
      }
    }
    if (!found &&
        engine::Physics::Raycast(ray, game::SystemInput::kCastDistance,
                                 engine::LayerMask::Everything(), hit) &&
        hit.Collider) {
      found = &hit.Collider->GetSceneObject();
    }
    // A path that leads to another object would replay on the wrong one, so the hit is dropped and
    // the nearest-object search takes over.
    if (found && !Addressable(*found)) {
      found = nullptr;
    }
  }
  if (!found) {
    // Nearest on screen among the objects with a collider, leaving out what the finger drags.
    float best = std::numeric_limits<float>::max();
    for (const engine::Collider* c : _engine.ActiveScene().FindObjectsOfType<engine::Collider>()) {
      const SceneObject& o = c->GetSceneObject();
      // What is being dragged moves with the finger, so a target measured from it would shift
      // during playback.
      if ((!_pressedRoot.empty() && RootName(o) == _pressedRoot) || !Addressable(o)) {
        continue;
      }
      Vector3 screen = camera->WorldToScreenPoint(o.Position());
      // Points at or behind the camera still get screen coordinates, but meaningless ones.
      if (screen.z <= 0) {
        continue;
      }
      float d = Vector2::Distance(Vector2(screen.x, screen.y), pointer);
      if (d < best) {
        best = d;
        found = &o;
      }
    }
  }
  if (!found) {
    return false;
  }
  // Unprojecting the pointer at the object's own depth gives a point that projects back onto the
  // pointer, so position plus offset marks the same spot on screen.
  const float depth = camera->WorldToScreenPoint(found->Position()).z;
  Vector3 world = camera->ScreenToWorldPoint(Vector3(pointer.x, pointer.y, depth));
  path = found->Path();
  offset = world - found->Position();
  return true;
}

void DemoRecorder::Press(bool released) {
  DemoStep step;
  if (_idle > 0) {
    step.StepKind = DemoStep::Kind::Wait;
    step.Seconds = _idle;
    Emit(step);
  }
  _idle = 0;
  step = DemoStep{};
  step.StepKind = released ? DemoStep::Kind::Tap : DemoStep::Kind::Press;
  // Cleared before the search, or the root of the previous drag would be left out of the
  // candidates for this press.
  _pressedRoot.clear();
  if (Target(_pointer, true, step.Target, step.Offset)) {
    // The lookup cannot give null here: Target only returns paths that it has resolved back to
    // their object.
    _pressedRoot = RootName(*_engine.ActiveScene().FindObject(step.Target));
  } else {
    step.Target.clear();  // no camera or nothing at all: the screen's centre
    step.Offset = {};
  }
  Emit(step);
  _segment = 0;
  _lastPointer = _pointer;
}

// Turns the gathered segment into one step and does nothing when no time has passed. The move aims
// at _lastPointer, the last frame that belonged to the segment, as _pointer already holds the
// current one.
void DemoRecorder::FlushSegment() {
  if (_segment <= 0) {
    return;
  }
  DemoStep step;
  step.Seconds = _segment;
  step.StepKind = _segmentMoving ? DemoStep::Kind::MoveTo : DemoStep::Kind::Hold;
  if (_segmentMoving && !Target(_lastPointer, false, step.Target, step.Offset)) {
    // With no target to move to, the time is kept as a hold so that later steps do not come early.
    step.StepKind = DemoStep::Kind::Hold;
  }
  Emit(step);
  _segment = 0;
}

void DemoRecorder::Observe(const GameSession& session) {
  if (_state == State::Written) {
    return;
  }
  // Counting loads instead of comparing build indices also notices a restart of the same level.
  const bool sceneChanged = _engine.ScenesLoaded() != _sceneLoads;
  _sceneLoads = _engine.ScenesLoaded();
  if (sceneChanged) {
    // A load while recording means the level was left, so the track is closed here. The new scene
    // is not recorded.
    if (_state != State::Waiting) {
      std::string error;
      if (!Finish(session, error)) {
        std::fprintf(stderr, "buoyline: %s\n", error.c_str());
      }
      return;
    }
    // Index 0 is the loader, so recording waits for the first real level.
    if (_engine.ActiveScene().BuildIndex() >= 1) {
      Begin(session);
    }
    return;  // the frame that loaded the scene is not part of the level's time
  }
  if (_state == State::Waiting) {
    return;
  }
  const engine::Input& input = _engine.GetInput();
  const float dt = _engine.GetTime().DeltaTime();
  Vector3 p = input.PointerPosition();
  _pointer = {p.x, p.y};
  if (_state == State::Idle) {
    if (input.GetPointerDown()) {
      // A press and release within one frame would never be seen as held, so it is recorded as a
      // tap and the state stays idle.
      const bool alsoUp = input.GetPointerUp() && !input.GetPointer();
      Press(alsoUp);
      _state = alsoUp ? State::Idle : State::Held;
    } else {
      _idle += dt;
    }
    return;
  }
  if (input.GetPointerUp()) {
    FlushSegment();
    DemoStep release;
    release.StepKind = DemoStep::Kind::Release;
    Emit(release);
    _state = State::Idle;
    _idle = 0;
    return;
  }
  // A segment is a run of moving frames (cut every kSegmentSeconds, so a curve stays a curve)
  // or a run of still ones; it ends with the frame before the one that changes it.
  const bool moved = Vector2::Distance(_pointer, _lastPointer) > kStillPixels;
  // A moving segment ends once it reaches 0.25 s, so a steady one-second drag at 60 frames per
  // second gives about four moves. A still one runs until the finger moves.
  if (_segment > 0 && (moved != _segmentMoving || (moved && _segment >= kSegmentSeconds))) {
    FlushSegment();
  }
  if (_segment <= 0) {
    _segmentMoving = moved;
  }
  _segment += dt;
  _lastPointer = _pointer;
}

bool DemoRecorder::Finish(const GameSession& session, std::string& error) {
  // Makes repeated calls harmless: with nothing recorded or the file already handled, there is
  // nothing to do and that counts as success.
  if (_state == State::Waiting || _state == State::Written) {
    return true;
  }
  if (_state == State::Held) {
    // A finger still down is released in the track, so that playback does not end with the pointer
    // held.
    FlushSegment();
    DemoStep release;
    release.StepKind = DemoStep::Kind::Release;
    Emit(release);
  }
  // A level left before its end has no outcome, so the track expects a win.
  _track.Expect = session.Finish() == Outcome::None ? "win" : OutcomeName(session.Finish());
  DemoStep until;
  // Idle time since the last release is not written; this step covers it by waiting up to 30 s for
  // the finish.
  until.StepKind = DemoStep::Kind::WaitFor;
  until.Condition = "finish";
  until.Seconds = 30;
  _track.Steps.push_back(until);
  // Set before the file is opened, so a failed write is reported once and not tried again.
  _state = State::Written;
  std::ofstream out(_file, std::ios::binary | std::ios::trunc);
  out << ToJson(_track);
  // Flushing pushes the buffered text out before the test, so a full disk shows here, as does a
  // file that could not be opened.
  if (!out.flush()) {
    error = "cannot write the recorded track to " + _file;
    return false;
  }
  std::printf("record: wrote %s (%zu steps, expects %s%s)\n", _file.c_str(), _track.Steps.size(),
              _track.Expect.c_str(),
              session.Finish() == Outcome::None ? "; the level had not finished" : "");
  return true;
}

std::string DemoRecorder::ToJson(const engine::DemoTrack& track) {
  std::string s = "{\n  \"name\": " + Quoted(track.Name) +
                  ",\n  \"scene\": " + std::to_string(track.Scene) +
                  ",\n  \"expect\": " + Quoted(track.Expect) + ",\n  \"steps\": [\n";
  for (std::size_t i = 0; i < track.Steps.size(); ++i) {
    const DemoStep& st = track.Steps[i];
    auto offset = [&] {
      return ", \"offset\": [" + Number(st.Offset.x) + ", " + Number(st.Offset.y) + ", " +
             Number(st.Offset.z) + "]";
    };
    std::string line;
    switch (st.StepKind) {
      case DemoStep::Kind::Wait:
        line = "{ \"wait\": " + Number(st.Seconds) + " }";
        break;
      case DemoStep::Kind::Hold:
        line = "{ \"hold\": " + Number(st.Seconds) + " }";
        break;
      case DemoStep::Kind::Tap:
        // An empty target stands for the screen's centre, and the offset is left out because there
        // is no object to measure it from.
        line = "{ \"tap\": " + Quoted(st.Target) + (st.Target.empty() ? "" : offset()) + " }";
        break;
      case DemoStep::Kind::Press:
        line = "{ \"press\": " + Quoted(st.Target) + (st.Target.empty() ? "" : offset()) + " }";
        break;
      case DemoStep::Kind::MoveTo:
        line = "{ \"moveTo\": " + Quoted(st.Target) + ", \"seconds\": " + Number(st.Seconds) +
               offset() + " }";
        break;
      case DemoStep::Kind::Release:
        line = "{ \"release\": true }";
        break;
      case DemoStep::Kind::WaitFor:
        line = "{ \"waitFor\": " + Quoted(st.Condition) + ", \"timeout\": " + Number(st.Seconds) +
               " }";
        break;
      case DemoStep::Kind::Click:
        line = "{ \"click\": " + Quoted(st.Target) + ", \"timeout\": " + Number(st.Seconds) + " }";
        break;
    }
    // JSON allows no comma after the last element, so the final step gets only a new line.
    s += "    " + line + (i + 1 < track.Steps.size() ? ",\n" : "\n");
  }
  return s + "  ]\n}\n";
}

}  // namespace app
