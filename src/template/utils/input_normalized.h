#pragma once
#include "platform/core/math.h"

namespace framework::InputNormalized {

// The pointer position over the screen size: 0..1 across the screen.
engine::Vector2 GetMousePos();

}  // namespace framework::InputNormalized
