/*
 * Gets a sprite's bounds by passing a flat box of its size, centred on the local origin, through
 * its object's transform.
 */
#include "platform/render/sprite_renderer.h"

namespace engine {

engine::Bounds SpriteRenderer::Bounds() const {
  return TransformBounds(GetSceneObject(), engine::Bounds(Vector3::Zero(), {Size.x, Size.y, 0}));
}

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
  t.Field("Color", &SpriteRenderer::_color);
  t.Field("Size", &SpriteRenderer::Size);
  t.Field("SortingOrder", &SpriteRenderer::SortingOrder);
}

}  // namespace engine
