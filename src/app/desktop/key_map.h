#pragma once
// SDL key symbols to the engine's key codes (None for keys the engine does not name).
#include "platform/core/input.h"

namespace app {
engine::KeyCode ToKeyCode(int sdlKeySym);
}  // namespace app
