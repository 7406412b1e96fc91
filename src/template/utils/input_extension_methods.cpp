/*
 * Compares the current pointer position with an earlier click point one axis at a time, so a drag
 * from (100, 50) to (80, 50) gives (-1, 0).
 */
#include "template/utils/input_extension_methods.h"

#include "platform/core/engine.h"

namespace framework::InputExtensionMethods {
namespace {
float Direction(float click, float pointer) {
  if (click > pointer) {
    return -1.0f;
  }
  return click < pointer ? 1.0f : 0.0f;
}
}  // namespace

engine::Vector2 GetDragDirection(engine::Vector2 clickPoint) {
  engine::Vector3 p = engine::Engine::Current().GetInput().MousePosition();
  return {Direction(clickPoint.x, p.x), Direction(clickPoint.y, p.y)};
}

}  // namespace framework::InputExtensionMethods
