#pragma once
#include "platform/core/camera.h"
#include "platform/core/math.h"

namespace framework::CameraExtensions {

// The view box of an orthographic camera: centred on the camera, screen aspect wide, twice the
// orthographic size high, zero deep.
engine::Bounds OrthographicBounds(const engine::Camera& camera);

}  // namespace framework::CameraExtensions
