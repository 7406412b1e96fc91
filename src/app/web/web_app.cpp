#include "app/web/web_app.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include <emscripten/emscripten.h>

#include "app/web/web_probe.h"
#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "template/savable/savable_thread.h"

namespace app {
namespace {

constexpr double kLongestStepMs = 100.0;  // a stall (a busy phone) never becomes a leap

engine::EngineOptions MakeEngineOptions(const WebOptions& options) {
  engine::EngineOptions e;
  e.PreferencesFile = options.PreferencesFile;
  return e;
}

// The engine's screen is the canvas's layout: the UI canvases and the camera take its shape.
void FollowCanvas(engine::Engine& engine, const WebCanvas& canvas) {
  engine.GetScreen().Width = canvas.Fit().LayoutWidth;
  engine.GetScreen().Height = canvas.Fit().LayoutHeight;
}

}  // namespace

WebApp::WebApp(const WebOptions& options)
    : _options(options),
      _host(MakeEngineOptions(options)),
      _engine(_host.Engine()),
      _canvas(_engine.GetScreen().Width, _engine.GetScreen().Height),
      _input(_engine.GetInput(), _canvas),
      _sound(_engine.GetAudio()) {}

bool WebApp::Start(std::string& error) {
  _host.OnCourse = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
  HostOptions hostOptions;
  hostOptions.Levels = FindLevelsFolder("/levels");
  hostOptions.Level = _options.Level;
  hostOptions.Demo = _options.Demo;
  if (!_host.Init(hostOptions, error) || !_canvas.Open(error)) {
    return false;
  }
  FollowCanvas(_engine, _canvas);
  FrameOptions frameOptions;
  frameOptions.LayoutWidth = _engine.GetScreen().Width;
  frameOptions.LayoutHeight = _engine.GetScreen().Height;
  // WebGL hides the renderer's name from the frame renderer's own check: decide here.
  frameOptions.SceneScale = _canvas.IsSoftwareRenderer() ? 0.5f : 1.0f;
  if (!_frame.Create(frameOptions, error)) {
    return false;
  }
  _input.Attach();
  _sound.Start();
  if (!_host.Start()) {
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
  if (hidden && !_hidden) {
    _input.Release();
  }
  _hidden = hidden;
  _sound.SetHidden(hidden);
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
  FollowCanvas(_engine, _canvas);
  _engine.GetScreen().SafeInsets = _canvas.SafeInsets();
  _host.Frame(static_cast<float>(std::min(interval, kLongestStepMs) / 1000.0));
  _sound.Pump(_engine.GetTime().UnscaledDeltaTime());
  if (_host.SceneChanged()) {
    _input.LetGo();  // a press that began in the last scene never reaches this one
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
  FrameStats& s = _stats[_engine.ActiveScene().BuildIndex()];
  ++s.Frames;
  s.WorkMs += workMs;
  s.WorkMaxMs = std::max(s.WorkMaxMs, workMs);
  if (intervalMs > 0) {
    s.IntervalMs += intervalMs;
    s.IntervalMaxMs = std::max(s.IntervalMaxMs, intervalMs);
  }
}

std::string WebApp::StateJson() {
  nlohmann::json j;
  engine::Engine& engine = _engine;
  const engine::Preferences& prefs = engine.GetPreferences();
  j["started"] = _started;
  j["hidden"] = _hidden;
  j["sound"] = _sound.State();
  j["frames"] = _frames;
  j["firstFrameMs"] = _firstFrameMs;
  if (_started) {
    const engine::Scene& scene = engine.ActiveScene();
    j["scene"] = scene.BuildIndex();
    j["sceneName"] = scene.Name();
    j["outcome"] = OutcomeName(_host.Session().Finish());
    j["catches"] = _host.Session().Catches();
    j["rescues"] = _host.Session().Rescues();
    nlohmann::json texts = nlohmann::json::array();
    for (const engine::Text* t : scene.FindObjectsOfType<engine::Text>()) {
      if (t->IsActiveAndEnabled() && !t->GetText().empty()) {
        texts.push_back(t->GetText());
      }
    }
    j["texts"] = texts;
    j["layout"] = DescribeLayout(scene, _canvas);
  }
  j["prefs"] = {{"CurrentScene", prefs.GetInt("CurrentScene", 1)},
                {"TotalFinishedScenes", prefs.GetInt("TotalFinishedScenes", 1)},
                {"PlayerMoney", prefs.GetInt("PlayerMoney", 0)},
                {"Haptic", prefs.GetInt("Haptic", 0)}};
  j["preferenceWrites"] = prefs.Writes();
  nlohmann::json stats = nlohmann::json::object();
  for (const auto& [index, s] : _stats) {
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
  if (!object || !camera) {
    return false;
  }
  engine::Vector3 screen;
  if (const auto* rect = object->GetComponent<engine::RectTransform>()) {
    const engine::Rect r = rect->ScreenRect();  // UI: already in screen pixels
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
