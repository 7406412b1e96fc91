#pragma once
#include "platform/core/math.h"

namespace framework::InputExtensionMethods {

// Per axis -1, 0 or 1: the sign of (pointer - clickPoint), pixels.
engine::Vector2 GetDragDirection(engine::Vector2 clickPoint);

}  // namespace framework::InputExtensionMethods
