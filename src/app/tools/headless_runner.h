#pragma once
// The runner without a window and the level checker, on the host's engine and session.
#include <functional>

#include "app/host/game_host.h"
#include "app/tools/command_line.h"

namespace app {

// Takes the --screenshot through a window the shell makes (the tools link no SDL or GL); returns
// the exit code and sets `opened` false when there is no such window.
using ScreenshotTaker = std::function<int(GameHost& host, bool& opened)>;

// Plays the build with its demo tracks and prints each level's course, or (with --screenshot)
// has `screenshot` take one.
int RunHeadless(GameHost& host, const AppOptions& options, const ScreenshotTaker& screenshot = {});
// Loads every scene of the build and prints what is wrong; 0 when nothing is.
int RunCheck(engine::Engine& engine, GameSession& session);

}  // namespace app
