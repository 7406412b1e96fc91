#pragma once
#include "platform/core/math.h"
#include "platform/core/scene_object.h"

namespace framework::LookAtMyTarget {

// Turns the transform part of the way towards facing `target` (world up as up): a spherical
// step by `rotationDeltaTime` (frame time times a turn rate; clamped to [0, 1]).
void LookAtThis(engine::Transform& lookingTransform, engine::Vector3 target,
                float rotationDeltaTime);

}  // namespace framework::LookAtMyTarget
