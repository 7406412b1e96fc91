#include "template/utils/camera_extensions.h"

#include "platform/core/engine.h"

namespace framework::CameraExtensions {

engine::Bounds OrthographicBounds(const engine::Camera& camera) {
  const engine::Screen& screen = engine::Engine::Current().GetScreen();
  float aspect = static_cast<float>(screen.Width) / static_cast<float>(screen.Height);
  float height = 2.0f * camera.OrthographicSizeAt(aspect);  // as shown on this screen
  return engine::Bounds(camera.GetTransform().Position(), {aspect * height, height, 0.0f});
}

}  // namespace framework::CameraExtensions
