#pragma once
// Draws a flat sprite of one colour at its scene object: a quad of `Size` (local units, scaled
// by the transform) in the object's x-y plane, facing -z (the camera of a level). Sprites blend
// by their alpha and are sorted with the transparent items, farthest first; `SortingOrder`
// breaks ties of equal depth (higher on top).
#include "platform/core/math.h"
#include "platform/core/type_descriptor.h"
#include "platform/render/renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  Color GetColor() const { return _color; }
  // Stored as given: alpha is not limited.
  void SetColor(Color color) { _color = color; }
  Vector2 Size{1, 1};
  int SortingOrder = 0;

  engine::Bounds Bounds() const override;
  static void Describe(TypeBuilder<SpriteRenderer>& t);

 private:
  Color _color = Color::White();
};

}  // namespace engine
