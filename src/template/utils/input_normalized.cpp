/*
 * Divides the pointer's pixel position by the screen size with no clamp: 480 on a 1920-wide screen
 * gives 0.25.
 */
#include "template/utils/input_normalized.h"

#include "platform/core/engine.h"

namespace framework::InputNormalized {

engine::Vector2 GetMousePos() {
  engine::Engine& e = engine::Engine::Current();
  engine::Vector3 p = e.GetInput().MousePosition();
  return {p.x / static_cast<float>(e.GetScreen().Width),
          p.y / static_cast<float>(e.GetScreen().Height)};
}

}  // namespace framework::InputNormalized
