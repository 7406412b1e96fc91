#pragma once
// Something a canvas draws and the pointer can hit: the base of Image and Text. It is drawn in
// the rect of the RectTransform on its object (nothing without one) and only below a canvas.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_descriptor_fwd.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_draw_item.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  // Hit by UI raycasts when true, even when fully transparent (an invisible blocker).
  bool RaycastTarget = true;

  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  // A multiplier set by controls (a pressed button); not editor data.
  Color GetTint() const { return _tint; }
  void SetTint(Color tint) { _tint = tint; }
  Color DrawColor() const;

  RectTransform* GetRectTransform() const;
  // The root canvas above (or on) this object, nullptr if none.
  Canvas* GetCanvas() const;
  // Empty when the object has no RectTransform.
  Rect ScreenRect() const;
  // A raycast target whose screen rect contains the point. Activity is the caller's test.
  bool IsHitBy(Vector2 pixels) const;

  // Appends this graphic's item (the canvas calls it in draw order).
  virtual void AppendDrawItem(std::vector<UiDrawItem>& out) const = 0;

  static void Describe(TypeBuilder<Graphic>& t);

 protected:
  UiDrawItem MakeItem(UiDrawKind kind) const;

 private:
  Color _color = Color::White();
  Color _tint = Color::White();
};

}  // namespace engine
