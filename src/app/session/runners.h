#pragma once
// The ways the executable runs the engine.
#include <functional>

#include "app/tools/command_line.h"
#include "platform/core/engine.h"

namespace app {

class GameSession;

// Called around every Engine::Step of a runner (the demo player and the course reader).
struct FrameHooks {
  std::function<void()> BeforeStep;
  std::function<void()> AfterStep;
};

// The game window. Returns the process exit code; sets `opened` false when no window could be
// made (the caller may then fall back to the headless runner).
int RunWindow(engine::Engine& engine, const AppOptions& options, bool offscreen, bool& opened,
              const FrameHooks& hooks = {});
// Without a window: plays the build with its demo tracks and prints each level's course, or
// (with --screenshot) takes a screenshot through SDL's offscreen video driver.
int RunHeadless(engine::Engine& engine, GameSession& session, const AppOptions& options);
// Loads every scene of the build and prints what is wrong; 0 when nothing is.
int RunCheck(engine::Engine& engine, GameSession& session);

}  // namespace app
