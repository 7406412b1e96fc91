#include <chrono>
#include <cstdio>
#include <thread>

#include <SDL.h>

#include "app/desktop/game_window.h"
#include "app/render/frame_renderer.h"
#include "app/session/runners.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFixedStep = 1.0f / 60.0f;

// Sleeps until the next frame is due at the application's target rate (none: vsync paces).
void Pace(engine::Engine& engine, GameWindow& window, Clock::time_point& due, bool& vsync) {
  const int target = engine.GetApplication().TargetFrameRate();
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

}  // namespace

int RunWindow(engine::Engine& engine, const AppOptions& options, bool offscreen, bool& opened,
              const FrameHooks& hooks) {
  WindowOptions windowOptions;
  windowOptions.LayoutWidth = engine.GetScreen().Width;
  windowOptions.LayoutHeight = engine.GetScreen().Height;
  windowOptions.Offscreen = offscreen;
  windowOptions.Vsync = engine.GetApplication().TargetFrameRate() <= 0;
  GameWindow window;
  FrameRenderer frame;
  std::string error;
  opened = window.Open(windowOptions, error);
  if (opened) {
    FrameOptions frameOptions;
    frameOptions.LayoutWidth = windowOptions.LayoutWidth;
    frameOptions.LayoutHeight = windowOptions.LayoutHeight;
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
  std::printf("Buoyline window: %dx%d layout on %s; %s\n", windowOptions.LayoutWidth,
              windowOptions.LayoutHeight, window.Renderer().c_str(), frame.Choice().c_str());
  const bool screenshot = !options.Screenshot.empty();
  const int frames = options.Frames > 0 ? options.Frames : (screenshot ? kScreenshotFrames : -1);
  // A demo track and a screenshot step at a fixed 1/60 s so that they come out the same each time.
  const bool fixedStep = options.Demo || screenshot || offscreen;
  bool vsync = windowOptions.Vsync;
  auto last = Clock::now();
  auto due = last;
  for (int frameIndex = 1; frames < 0 || frameIndex <= frames; ++frameIndex) {
    if (!window.PumpEvents(engine.GetInput())) {
      break;
    }
    const auto now = Clock::now();
    const float real = std::chrono::duration<float>(now - last).count();
    last = now;
    if (hooks.BeforeStep) {
      hooks.BeforeStep();
    }
    engine.Step(fixedStep ? kFixedStep : real);
    if (hooks.AfterStep) {
      hooks.AfterStep();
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
    if (!fixedStep) {
      Pace(engine, window, due, vsync);
    }
  }
  return 0;
}

}  // namespace app
