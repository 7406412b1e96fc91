#pragma once
// The two ways the executable runs the engine.
#include "app/command_line.h"
#include "platform/core/engine.h"

namespace app {

// The game window. Returns the process exit code; sets `opened` false when no window could be
// made (the caller may then fall back to the headless runner).
int RunWindow(engine::Engine& engine, const AppOptions& options, bool offscreen, bool& opened);
// Steps the engine at a fixed 1/60 s without a window; screenshots go through SDL's offscreen
// video driver (EGL, no display needed).
int RunHeadless(engine::Engine& engine, const AppOptions& options);

}  // namespace app
