#include "app/web/web_app.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include <emscripten/emscripten.h>

#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "template/savable/savable_thread.h"

namespace app {
namespace {

// Demo play uses this step in place of the measured time, so a track advances equally on slow and
// fast displays.
constexpr float kFixedStep = 1.0f / 60.0f;
constexpr double kLongestStepMs = 100.0;  // a stall (a busy phone) never becomes a leap

engine::EngineOptions MakeEngineOptions(const WebOptions& options) {
  engine::EngineOptions e;
  e.PreferencesFile = options.PreferencesFile;
  return e;
}

}  // namespace

// Members are built in the order the class declares them. The session, canvas and input all take
// something from the engine, and the input also takes the canvas, so that order must be kept.
WebApp::WebApp(const WebOptions& options)
    : _options(options),
      _engine(MakeEngineOptions(options)),
      _session(_engine, FindLevelsFolder("/levels")),
      _canvas(_engine.GetScreen().Width, _engine.GetScreen().Height),
      _input(_engine.GetInput(), _canvas) {}

bool WebApp::Start(std::string& error) {
  _session.OnCourse = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
  if (!_session.Open(error) || !_canvas.Open(error)) {
    return false;
  }
  FrameOptions frameOptions;
  frameOptions.LayoutWidth = _engine.GetScreen().Width;
  frameOptions.LayoutHeight = _engine.GetScreen().Height;
  // WebGL hides the renderer's name from the frame renderer's own check: decide here.
  frameOptions.SceneScale = _canvas.IsSoftwareRenderer() ? 0.5f : 1.0f;
  if (!_frame.Create(frameOptions, error)) {
    return false;
  }
  _input.Attach();
  const int level = _options.Level;
  if (!_engine.LoadSceneNow(level >= 0 && level < _engine.SceneCountInBuildSettings() ? level
                                                                                      : 0)) {
    error = "the first scene did not load";
    return false;
  }
  _preferenceWrites = _engine.GetPreferences().Writes();
  std::printf("Buoyline web: %dx%d layout on %s; %s\n", _engine.GetScreen().Width,
              _engine.GetScreen().Height, _canvas.Renderer().c_str(), _frame.Choice().c_str());
  _started = true;
  return true;
}

void WebApp::SetHidden(bool hidden) {
  // Input is released only on the change from shown to hidden; repeated calls with true do not
  // release it again.
  if (hidden && !_hidden) {
    _input.Release();
  }
  _hidden = hidden;
  _last = 0;  // the time away is not played
}

void WebApp::Frame() {
  if (!_started || _hidden) {
    return;
  }
  const double now = emscripten_get_now();
  const double interval = _last > 0 ? now - _last : 0;
  _last = now;
  _canvas.Resize();
  const float dt =
      _options.Demo ? kFixedStep : static_cast<float>(std::min(interval, kLongestStepMs) / 1000.0);
  _session.BeforeStep();
  _engine.Step(dt);
  _session.AfterStep();
  const int index = _engine.ActiveScene().BuildIndex();
  if (_options.Demo && index >= 1 && index != _demoScene) {
    _demoScene = index;
    if (const engine::DemoTrack* track = _session.WinningTrack(index)) {
      _session.Play(*track);
    }
  }
  if (_frame.Draw(_engine, _engine.GetTime().DeltaTime(), _canvas)) {
    _frame.Present(_canvas);
  }
  ++_frames;
  if (_firstFrameMs < 0) {
    _firstFrameMs = now;
    std::printf("first frame at %.0f ms\n", now);
  }
  // The autosave's pass runs here, between frames; a write of either store goes to the
  // browser's storage right after.
  const bool stored = framework::SavableThread::PumpAll();
  const std::uint64_t writes = _engine.GetPreferences().Writes();
  if ((stored || writes != _preferenceWrites) && OnStorageWrite) {
    OnStorageWrite();
  }
  _preferenceWrites = writes;
  Record(emscripten_get_now() - now, interval);
}

void WebApp::Record(double workMs, double intervalMs) {
  // Indexing the map creates a zeroed entry on the first frame of a scene. The index is read after
  // the step, so a frame that changed the active scene counts for the new one.
  FrameStats& s = _stats[_engine.ActiveScene().BuildIndex()];
  ++s.Frames;
  s.WorkMs += workMs;
  s.WorkMaxMs = std::max(s.WorkMaxMs, workMs);
  if (intervalMs > 0) {
    s.IntervalMs += intervalMs;
    s.IntervalMaxMs = std::max(s.IntervalMaxMs, intervalMs);
  }
}

// Can be called before Start: the scene's keys are then left out, while the counters and
// preferences are still given.
std::string WebApp::StateJson() {
  nlohmann::json j;
  engine::Engine& engine = _engine;
  const engine::Preferences& prefs = engine.GetPreferences();
  j["started"] = _started;
  j["hidden"] = _hidden;
  j["frames"] = _frames;
  j["firstFrameMs"] = _firstFrameMs;
  if (_started) {
    const engine::Scene& scene = engine.ActiveScene();
    j["scene"] = scene.BuildIndex();
    j["sceneName"] = scene.Name();
    j["outcome"] = OutcomeName(_session.Finish());
    j["catches"] = _session.Catches();
    j["rescues"] = _session.Rescues();
    nlohmann::json texts = nlohmann::json::array();
    for (const engine::Text* t : scene.FindObjectsOfType<engine::Text>()) {
      if (t->IsActiveAndEnabled() && !t->GetText().empty()) {
        texts.push_back(t->GetText());
      }
    }
    j["texts"] = texts;
  }
  j["prefs"] = {{"CurrentScene", prefs.GetInt("CurrentScene", 1)},
                {"TotalFinishedScenes", prefs.GetInt("TotalFinishedScenes", 1)},
                {"PlayerMoney", prefs.GetInt("PlayerMoney", 0)},
                {"Haptic", prefs.GetInt("Haptic", 0)}};
  j["preferenceWrites"] = prefs.Writes();
  nlohmann::json stats = nlohmann::json::object();
  for (const auto& [index, s] : _stats) {
    // The totals become averages only here: 12 ms of work over 3 frames is reported as 4. The
    // lower bound of 1 rules out a division by zero.
    const double n = static_cast<double>(std::max<std::int64_t>(1, s.Frames));
    stats[std::to_string(index)] = {{"frames", s.Frames},
                                    {"workMs", s.WorkMs / n},
                                    {"workMaxMs", s.WorkMaxMs},
                                    {"intervalMs", s.IntervalMs / n},
                                    {"intervalMaxMs", s.IntervalMaxMs}};
  }
  j["frameStats"] = stats;
  return j.dump();
}

bool WebApp::CssPointOf(const std::string& path, engine::Vector3 offset, float& x, float& y) {
  if (!_started) {
    return false;
  }
  engine::Engine& engine = _engine;
  const engine::SceneObject* object = engine.ActiveScene().FindObject(path);
  const engine::Camera* camera = engine::Camera::Main();
  // The camera is required for UI objects as well, although their branch does not use it. On
  // false, x and y keep their old values.
  if (!object || !camera) {
    return false;
  }
  engine::Vector3 screen;
  if (const auto* rect = object->GetComponent<engine::RectTransform>()) {
    const engine::Rect r = rect->ScreenRect();  // UI: already in screen pixels
    // The offset here is in screen pixels and its z is dropped: a rect at X 100 with width 40 and
    // offset 5 gives 125. In the other branch the offset is added in world units before
    // projecting.
    screen = {r.X + r.Width * 0.5f + offset.x, r.Y + r.Height * 0.5f + offset.y, 0};
  } else {
    screen = camera->WorldToScreenPoint(object->Position() + offset);
  }
  const engine::Vector2 css = _canvas.ScreenToCss(screen.x, screen.y);
  x = css.x;
  y = css.y;
  return true;
}

}  // namespace app
