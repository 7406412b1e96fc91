#pragma once
// The game window's frame loop: events to the host's input, one host frame, the frame drawn.
#include "app/host/game_host.h"
#include "app/tools/command_line.h"

namespace app {

// Runs the window until it is closed or its frames are done. Returns the process exit code;
// sets `opened` false when no window could be made (the caller may then fall back to the
// headless runner). `offscreen`: on SDL's offscreen driver, at the fixed step.
int RunWindow(GameHost& host, const AppOptions& options, bool offscreen, bool& opened);

}  // namespace app
