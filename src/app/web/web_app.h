#pragma once
// The game in the browser: the game host and the renderer driven by the page's animation
// frames. Each frame: one host frame, the frame drawn, then the autosave pass of the save stores
// and, after any write, the page's storage sync. Nothing in a frame waits. While the tab is
// hidden the game stands still.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "app/host/game_host.h"
#include "app/render/frame_renderer.h"
#include "app/web/web_canvas.h"
#include "app/web/web_input.h"
#include "app/web/web_sound.h"
#include "platform/core/engine.h"

namespace app {

struct WebOptions {
  std::string PreferencesFile;  // in the persistent folder, or a scratch one
  int Level = -1;               // ?level=N: start there instead of the loader
  bool Demo = false;            // ?demo: the build's demo tracks, as the window's --demo
};

class WebApp {
 public:
  explicit WebApp(const WebOptions& options);

  // False (with `error`) when the levels or WebGL2 are missing.
  bool Start(std::string& error);
  void Frame();  // one animation frame of the page
  void SetHidden(bool hidden);
  void ReleasePointer() { _input.Release(); }

  // Called after the game wrote a file that must reach the browser's storage.
  std::function<void()> OnStorageWrite;

  // For the page's read-only test hook.
  std::string StateJson();
  // Where the object at `path` (plus a world offset; for a UI object the centre of its rect plus
  // a screen offset) is, in CSS pixels from the canvas's top-left; false when there is no such
  // object or no camera.
  bool CssPointOf(const std::string& path, engine::Vector3 offset, float& x, float& y);

 private:
  struct FrameStats {
    std::int64_t Frames = 0;
    double WorkMs = 0, WorkMaxMs = 0;          // step + draw, on the CPU
    double IntervalMs = 0, IntervalMaxMs = 0;  // between animation frames
  };
  void Record(double workMs, double intervalMs);

  WebOptions _options;
  GameHost _host;
  engine::Engine& _engine;  // the host's, made with it (its session only comes with Init)
  WebCanvas _canvas;
  WebInput _input;
  FrameRenderer _frame;
  WebSound _sound;
  bool _hidden = false;
  bool _started = false;
  double _last = 0;  // ms, time of the previous frame (0: none yet)
  std::uint64_t _preferenceWrites = 0;
  std::int64_t _frames = 0;
  double _firstFrameMs = -1;         // page time of the first frame drawn
  std::map<int, FrameStats> _stats;  // by build index
};

}  // namespace app
