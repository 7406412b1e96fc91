#include "app/session/demo_recorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>

#include "app/session/game_session.h"
#include "platform/core/camera.h"
#include "platform/core/layers.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "project/core/system_input.h"
#include "template/ui/start_menu.h"

namespace app {
namespace {

using engine::DemoStep;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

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

void DemoRecorder::Begin() {
  _track.Scene = _engine.ActiveScene().BuildIndex();
  _track.Steps.clear();
  _state = State::Idle;
  _idleFrames = 0;
  _owedFrames = 0;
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

void DemoRecorder::EmitFrames(DemoStep::Kind kind, int frames) {
  if (frames <= 0) {
    return;
  }
  DemoStep step;
  step.StepKind = kind;
  step.Seconds = static_cast<float>(frames) * kRecordStep;
  Emit(step);
}

bool DemoRecorder::UiTarget(Vector2 pointer, std::string& path, Vector3& offset) const {
  engine::Scene& scene = _engine.ActiveScene();
  engine::PointerEventData data;
  data.Position = pointer;
  std::vector<engine::RaycastResult> hits;
  engine::EventSystem::Of(scene).RaycastAll(data, hits);
  for (const engine::RaycastResult& hit : hits) {
    const SceneObject* o = hit.Target.Get();
    const engine::RectTransform* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !Addressable(*o)) {
      continue;
    }
    // The player presses a UI object at its rect's centre plus the offset in pixels.
    const engine::Rect r = rect->ScreenRect();
    path = o->Path();
    offset = {pointer.x - (r.X + r.Width * 0.5f), pointer.y - (r.Y + r.Height * 0.5f), 0};
    return true;
  }
  return false;
}

// A start menu waiting for its tap takes a release anywhere: the tap is the menu's, saved as a
// tap on its panel, not on whatever the world shows under the finger.
bool DemoRecorder::StartMenuTarget(std::string& path) const {
  for (const framework::StartMenu* menu :
       _engine.ActiveScene().FindObjectsOfType<framework::StartMenu>()) {
    const SceneObject* view = menu->View();
    if (!menu->IsTap || !menu->IsActiveAndEnabled() || !view || !Addressable(*view) ||
        !view->GetComponent<engine::RectTransform>()) {
      continue;
    }
    path = view->Path();
    return true;
  }
  return false;
}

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
    if (found && !Addressable(*found)) {
      found = nullptr;
    }
  }
  if (!found) {
    // Nearest on screen among the objects with a collider, leaving out what the finger drags.
    float best = std::numeric_limits<float>::max();
    for (const engine::Collider* c : _engine.ActiveScene().FindObjectsOfType<engine::Collider>()) {
      const SceneObject& o = c->GetSceneObject();
      if ((!_pressedRoot.empty() && RootName(o) == _pressedRoot) || !Addressable(o)) {
        continue;
      }
      Vector3 screen = camera->WorldToScreenPoint(o.Position());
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
  // The finger's point on the level's plane through the object (a track's offsets lie in it),
  // or at the object's depth when the camera looks along the plane.
  const Vector3 at = found->Position();
  const engine::Ray ray = camera->ScreenPointToRay(Vector3(pointer.x, pointer.y, 0));
  Vector3 world;
  const float along = (at.z - ray.Origin.z) / ray.Direction.z;
  if (std::fabs(ray.Direction.z) > 1e-4f && along > 0) {
    world = ray.GetPoint(along);
  } else {
    const float depth = camera->WorldToScreenPoint(at).z;
    world = camera->ScreenToWorldPoint(Vector3(pointer.x, pointer.y, depth));
  }
  path = found->Path();
  offset = world - at;
  return true;
}

void DemoRecorder::Press(bool released) {
  // A tap whose press and release fell in one frame takes two in the replay (down, then up):
  // the frame is won back from the wait after it.
  EmitFrames(DemoStep::Kind::Wait, _idleFrames - _owedFrames);
  _owedFrames = std::max(0, _owedFrames - _idleFrames);
  _idleFrames = 0;
  DemoStep step;
  step.StepKind = released ? DemoStep::Kind::Tap : DemoStep::Kind::Press;
  _pressedRoot.clear();
  _pressedUi = UiTarget(_pointer, step.Target, step.Offset) || StartMenuTarget(step.Target);
  if (_pressedUi) {
    // A UI control is pressed by its path, wherever the world behind it is.
  } else if (Target(_pointer, true, step.Target, step.Offset)) {
    _pressedRoot = RootName(*_engine.ActiveScene().FindObject(step.Target));
  } else {
    step.Target.clear();  // no camera or nothing at all: the screen's centre
    step.Offset = {};
  }
  if (released) {
    ++_owedFrames;
  }
  Emit(step);
  _heldFrames = 0;
  _movedFrames = 0;
  _lastPointer = _pointer;
}

// A press ends: a drag is one move toward the object the finger ended on, then the time the
// finger stayed still there, then the release; a press let go on the next frame is a tap.
void DemoRecorder::EndPress() {
  DemoStep& pressed = _track.Steps.back();
  if (_heldFrames == 0 && pressed.StepKind == DemoStep::Kind::Press) {
    pressed.StepKind = DemoStep::Kind::Tap;
    return;
  }
  if (_movedFrames > 0) {
    _moveEnd.StepKind = DemoStep::Kind::MoveTo;
    _moveEnd.Seconds = static_cast<float>(_movedFrames) * kRecordStep;
    Emit(_moveEnd);
  }
  EmitFrames(DemoStep::Kind::Hold, _heldFrames - _movedFrames);
  DemoStep release;
  release.StepKind = DemoStep::Kind::Release;
  Emit(release);
}

void DemoRecorder::Observe(const GameSession& session) {
  if (_state == State::Written) {
    return;
  }
  const bool sceneChanged = _engine.ScenesLoaded() != _sceneLoads;
  _sceneLoads = _engine.ScenesLoaded();
  if (sceneChanged) {
    if (_state != State::Waiting) {
      std::string error;
      if (!Write(Outcome::None, error)) {
        std::fprintf(stderr, "buoyline: %s\n", error.c_str());
      }
      return;
    }
    if (_engine.ActiveScene().BuildIndex() >= 1) {
      Begin();
    }
    return;  // the frame that loaded the scene is not part of the level's time
  }
  if (_state == State::Waiting) {
    return;
  }
  const engine::Input& input = _engine.GetInput();
  Vector3 p = input.PointerPosition();
  _pointer = {p.x, p.y};
  if (_state == State::Idle) {
    if (input.GetPointerDown()) {
      const bool alsoUp = input.GetPointerUp() && !input.GetPointer();
      Press(alsoUp);
      _state = alsoUp ? State::Idle : State::Held;
    } else {
      ++_idleFrames;
    }
  } else if (input.GetPointerUp()) {
    EndPress();
    _state = State::Idle;
    _idleFrames = 0;
  } else {
    ++_heldFrames;
    // The last frame the finger moved is where the move ends; the object it is over then, and
    // the finger's offset from it, are what the move aims at.
    if (!_pressedUi && Vector2::Distance(_pointer, _lastPointer) > kStillPixels &&
        Target(_pointer, false, _moveEnd.Target, _moveEnd.Offset)) {
      _movedFrames = _heldFrames;
    }
    _lastPointer = _pointer;
  }
  // The level's end is the track's: written now, with the outcome, before the finish screens
  // lead on to another scene.
  if (session.Finish() != Outcome::None) {
    std::string error;
    if (!Write(session.Finish(), error)) {
      std::fprintf(stderr, "buoyline: %s\n", error.c_str());
    }
  }
}

bool DemoRecorder::Finish(const GameSession& session, std::string& error) {
  return Write(session.Finish(), error);
}

bool DemoRecorder::Write(Outcome outcome, std::string& error) {
  if (_state == State::Waiting || _state == State::Written) {
    return true;
  }
  if (_state == State::Held) {
    EndPress();
  }
  _track.Expect = outcome == Outcome::None ? "win" : OutcomeName(outcome);
  DemoStep until;
  until.StepKind = DemoStep::Kind::WaitFor;
  until.Condition = "finish";
  until.Seconds = 30;
  _track.Steps.push_back(until);
  _state = State::Written;
  std::ofstream out(_file, std::ios::binary | std::ios::trunc);
  out << ToJson(_track);
  if (!out.flush()) {
    error = "cannot write the recorded track to " + _file;
    return false;
  }
  std::printf("record: wrote %s (%zu steps, expects %s%s)\n", _file.c_str(), _track.Steps.size(),
              _track.Expect.c_str(),
              outcome == Outcome::None ? "; the level had not finished" : "");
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
