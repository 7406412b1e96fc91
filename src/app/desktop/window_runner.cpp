#include "app/desktop/window_runner.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include <SDL.h>

#include "app/desktop/game_window.h"
#include "app/render/frame_renderer.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

// Sleeps until the next frame is due at the application's target rate (none: vsync paces), or
// at `fixedRate` when that is set.
void Pace(engine::Engine& engine, GameWindow& window, Clock::time_point& due, bool& vsync,
          int fixedRate) {
  const int target = fixedRate > 0 ? fixedRate : engine.GetApplication().TargetFrameRate();
  if ((target <= 0) != vsync) {
    vsync = target <= 0;
    window.SetVsync(vsync);
  }
  if (target <= 0) {
    return;
  }
  due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
  const auto now = Clock::now();
  if (due < now) {
    due = now;  // late: do not try to catch up with a burst of frames
  } else {
    std::this_thread::sleep_until(due);
  }
}

int ChooseSamples(const AppOptions& options, const GameWindow& window) {
  if (options.Samples >= 0) {
    return options.Samples;
  }
  // A screenshot can take its time; play on a CPU-drawn GL cannot spare the multisampling.
  return !options.Screenshot.empty() || !window.IsSoftwareRenderer() ? 4 : 0;
}

// The engine's screen is the window's layout: the UI canvases and the camera take its shape.
void FollowWindow(engine::Engine& engine, const GameWindow& window) {
  engine::Screen& screen = engine.GetScreen();
  screen.Width = window.Fit().LayoutWidth;
  screen.Height = window.Fit().LayoutHeight;
}

}  // namespace

int RunWindow(GameHost& host, const AppOptions& options, bool offscreen, bool& opened) {
  engine::Engine& engine = host.Engine();
  WindowOptions windowOptions;
  windowOptions.LayoutWidth = engine.GetScreen().Width;
  windowOptions.LayoutHeight = engine.GetScreen().Height;
  windowOptions.Width = options.WindowWidth;
  windowOptions.Height = options.WindowHeight;
  windowOptions.Offscreen = offscreen;
  windowOptions.Vsync = engine.GetApplication().TargetFrameRate() <= 0;
  GameWindow window;
  FrameRenderer frame;
  std::string error;
  opened = window.Open(windowOptions, error);
  if (opened) {
    FollowWindow(engine, window);
    FrameOptions frameOptions;
    frameOptions.LayoutWidth = engine.GetScreen().Width;
    frameOptions.LayoutHeight = engine.GetScreen().Height;
    frameOptions.Samples = ChooseSamples(options, window);
    frameOptions.KeepImage = !options.Screenshot.empty();
    opened = frame.Create(frameOptions, error);
  }
  if (!opened) {
    std::fprintf(stderr, "buoyline: %s\n", error.c_str());
    return 1;
  }
  // The browser opens addresses for the game (the privacy link); SDL hands the address to the
  // desktop's opener as one argument, no shell in between.
  engine.GetApplication().SetUrlOpener([](const std::string& url) { SDL_OpenURL(url.c_str()); });
  std::printf("Buoyline window: %dx%d layout on %s; %s\n", engine.GetScreen().Width,
              engine.GetScreen().Height, window.Renderer().c_str(), frame.Choice().c_str());
  const bool screenshot = !options.Screenshot.empty();
  const int frames = options.Frames > 0 ? options.Frames : (screenshot ? kScreenshotFrames : -1);
  // A screenshot and the offscreen window step the fixed 1/60 s (as the host does for a demo
  // and a recording) so that they come out the same each time; a recording is paced to real
  // time, so its player plays at the speed the track replays at.
  const bool recording = !options.Record.empty();
  const bool fixedStep = host.StepsFixed() || screenshot || offscreen;
  bool vsync = windowOptions.Vsync;
  auto last = Clock::now();
  auto due = last;
  for (int frameIndex = 1; frames < 0 || frameIndex <= frames; ++frameIndex) {
    if (!window.PumpEvents(host.Input())) {
      break;
    }
    FollowWindow(engine, window);
    const auto now = Clock::now();
    const float real = std::chrono::duration<float>(now - last).count();
    last = now;
    host.Frame(fixedStep ? kFixedStep : real);
    if (host.SceneChanged()) {
      window.DropPendingPresses();
    }
    const bool drawn = frame.Draw(engine, engine.GetTime().DeltaTime(), window);
    if (screenshot && frameIndex == frames) {
      if (!frame.SavePng(options.Screenshot)) {
        std::fprintf(stderr, "buoyline: cannot write %s\n", options.Screenshot.c_str());
        return 1;
      }
      std::printf("Screenshot after %d frames: %s\n", frames, options.Screenshot.c_str());
    }
    if (drawn) {
      frame.Present(window);
      window.Swap();
    }
    if (!fixedStep || recording) {
      Pace(engine, window, due, vsync, recording ? 60 : 0);
    }
  }
  return 0;
}

}  // namespace app
