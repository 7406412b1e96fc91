#pragma once
// The rectangle of a UI object, laid out inside its parent's rectangle:
//   anchors   fractions of the parent rect (0,0 its bottom-left, 1,1 its top-right); equal
//             anchors pin a point, different ones stretch between two edges
//   size      (anchor span x parent size) + SizeDelta, in canvas units
//   position  the pivot (a fraction of the own rect) sits at AnchoredPosition from the anchor
//             reference point (the anchors' box at the pivot's fraction)
// The parent rect is the parent object's RectTransform, else its root Canvas (its safe area with
// FitSafeArea: Canvas::ContentRect), else an empty rect
// at the parent's origin. Canvas units become pixels through the canvas's scale.
//
// The scene object's transform stays the truth for where things are drawn: the rect transform
// writes its local x/y (z is left alone), and a direct write to the transform (a tween, a hand
// cursor set to a screen point, a re-parent) is adopted as the new anchored position at the next
// layout. Local scale (own and ancestors') scales the rect about its pivot; rotation is not
// modelled for rectangles.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_descriptor_fwd.h"
#include "platform/ui/rect.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
 public:
  Vector2 AnchorMin() const { return _anchorMin; }
  Vector2 AnchorMax() const { return _anchorMax; }
  Vector2 Pivot() const { return _pivot; }
  // A direct transform write since the last layout counts, as it will be adopted.
  Vector2 AnchoredPosition() const;
  Vector2 SizeDelta() const { return _sizeDelta; }
  // Each setter lays this rect and its subtree out again at once.
  void SetAnchorMin(Vector2 anchor);
  void SetAnchorMax(Vector2 anchor);
  void SetPivot(Vector2 pivot);
  void SetAnchoredPosition(Vector2 position);
  void SetSizeDelta(Vector2 sizeDelta);

  // Size in canvas units (before any local scale).
  Vector2 Size() const;
  // The rect in its own space, relative to the pivot, canvas units: X = -pivot.x x width.
  Rect GetRect() const;
  // The rect on the screen in pixels, normalized; follows the transforms above it.
  Rect ScreenRect() const;
  bool ContainsScreenPoint(Vector2 pixels) const { return ScreenRect().Contains(pixels); }

  // Places this object from its anchored position (adopting a direct transform write first) and
  // then its descendants, inactive ones included.
  void ApplyLayout();

  static void Describe(TypeBuilder<RectTransform>& t);

 protected:
  void Awake() override { ApplyLayout(); }

 private:
  // The root canvas on this very object drives this rect (size = canvas, placed by the canvas).
  const Canvas* DrivingCanvas() const;
  // Parent rect in the parent's own space (relative to the parent's pivot), canvas units.
  Rect ParentRect() const;
  Vector2 AnchorReference(const Rect& parent) const;
  bool MovedSinceLayout() const;
  // The size and rect inside a given parent rect (what ParentRect returns), so a layout pass
  // finds each rect once instead of walking up to the canvas for every descendant.
  Vector2 SizeWithin(const Rect& parent) const;
  Rect RectWithin(const Rect& parent) const;
  void ApplyPosition(const Rect& parent);
  void ApplyLayoutWithin(const Rect& parent);
  // Lays out the rects below `object`; `owner` is the object's own rect and `ownerRect` its rect,
  // handed to the children that lay out inside it.
  static void LayoutChildren(SceneObject& object, const RectTransform* owner,
                             const Rect* ownerRect);
  friend void ApplyLayoutBelow(SceneObject& object);

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _anchoredPosition;
  Vector2 _sizeDelta{100, 100};
  bool _placed = false;  // the transform has been written at least once
  Vector2 _placedLocal;  // the local x/y written last, to notice direct writes

  // The components layout asks for on every pass, found once per change of the scene's tree
  // (its index generation) instead of by a type search each time.
  struct Links {
    std::uint64_t generation = ~std::uint64_t{0};
    const Canvas* ownCanvas = nullptr;
    const RectTransform* parentRect = nullptr;
    const Canvas* parentCanvas = nullptr;
  };
  const Links& Linked() const;
  mutable Links _links;
};

// Lays out every RectTransform below `object` (not `object` itself), in hierarchy order.
void ApplyLayoutBelow(SceneObject& object);

}  // namespace engine
