/*
 * Supplies what drawable UI components share: the effective colour, the rect and canvas lookups,
 * the pointer test, and the common part of a draw item, which subclasses complete in
 * AppendDrawItem.
 */
#include "platform/ui/graphic.h"

#include "platform/core/type_descriptor.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void Graphic::Describe(TypeBuilder<Graphic>& t) {
  t.Base<Component>();
  t.Field("Color", &Graphic::_color);
  t.Field("RaycastTarget", &Graphic::RaycastTarget);
}

// The product is taken per channel, so a white tint changes nothing, and an alpha of 0.8 under a
// tint alpha of 0.5 becomes 0.4.
Color Graphic::DrawColor() const {
  return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a};
}

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

// The nearest canvas may be a nested one, so the result is taken from its RootCanvas.
Canvas* Graphic::GetCanvas() const {
  Canvas* nearest = GetSceneObject().GetComponentInParent<Canvas>();
  return nearest ? nearest->RootCanvas() : nullptr;
}

Rect Graphic::ScreenRect() const {
  const RectTransform* rect = GetRectTransform();
  return rect ? rect->ScreenRect() : Rect{};
}

bool Graphic::IsHitBy(Vector2 pixels) const {
  const RectTransform* rect = GetRectTransform();
  return RaycastTarget && rect && rect->ContainsScreenPoint(pixels);
}

UiDrawItem Graphic::MakeItem(UiDrawKind kind) const {
  UiDrawItem item;
  item.Kind = kind;
  item.ScreenRect = ScreenRect();
  item.ItemColor = DrawColor();
  item.SourceId = GetSceneObject().InstanceId();
  return item;
}

}  // namespace engine
