#include "platform/ui/rect_transform.h"

#include <cmath>

#include "platform/core/scene.h"
#include "platform/core/type_descriptor.h"
#include "platform/ui/canvas.h"

namespace engine {
namespace {
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) {
  return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
Vector2 Mul2(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
  t.Base<Component>();
  t.Field("AnchorMin", &RectTransform::_anchorMin);
  t.Field("AnchorMax", &RectTransform::_anchorMax);
  t.Field("Pivot", &RectTransform::_pivot);
  t.Field("AnchoredPosition", &RectTransform::_anchoredPosition);
  t.Field("SizeDelta", &RectTransform::_sizeDelta);
}

const RectTransform::Links& RectTransform::Linked() const {
  const std::uint64_t generation = GetScene().Generation();
  // The cached raw pointers are used only at the generation they were found in, so a change to the
  // tree or its components must change the generation, or these go stale.
  if (_links.generation != generation) {
    const SceneObject* parent = GetSceneObject().Parent();
    _links.ownCanvas = GetComponent<Canvas>();
    _links.parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    _links.parentCanvas = parent ? parent->GetComponent<Canvas>() : nullptr;
    _links.generation = generation;
  }
  return _links;
}

const Canvas* RectTransform::DrivingCanvas() const {
  const Canvas* canvas = Linked().ownCanvas;
  return canvas && canvas->IsRootCanvas() ? canvas : nullptr;
}

Vector2 RectTransform::Size() const {
  if (const Canvas* canvas = DrivingCanvas()) {
    return canvas->Size();
  }
  return SizeWithin(ParentRect());
}

Vector2 RectTransform::SizeWithin(const Rect& parent) const {
  if (const Canvas* canvas = DrivingCanvas()) {
    return canvas->Size();
  }
  // With x anchors 0 and 1, a parent 800 wide and a SizeDelta of -20, the width is 800 * 1 - 20 =
  // 780. Equal anchors leave SizeDelta alone.
  return Mul2(parent.Size(), _anchorMax - _anchorMin) + _sizeDelta;
}

Rect RectTransform::GetRect() const {
  if (DrivingCanvas()) {
    return RectWithin({});
  }
  return RectWithin(ParentRect());
}

Rect RectTransform::RectWithin(const Rect& parent) const {
  Vector2 size = SizeWithin(parent);
  // A canvas-driven rect is centred whatever _pivot holds, matching the rect ParentRect builds for
  // a canvas without a RectTransform.
  Vector2 pivot = DrivingCanvas() ? Vector2{0.5f, 0.5f} : _pivot;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::ParentRect() const {
  if (!GetSceneObject().Parent()) {
    return {};
  }
  const Links& links = Linked();
  if (const RectTransform* rect = links.parentRect) {
    if (const Canvas* canvas = rect->DrivingCanvas()) {
      return canvas->ContentRect();
    }
    return rect->GetRect();
  }
  if (const Canvas* canvas = links.parentCanvas; canvas && canvas->IsRootCanvas()) {
    return canvas->ContentRect();
  }
  return {};
}

// For a parent 800 wide with a centred pivot, Min x is -400, so x anchors of 1 give -400 + 800 =
// 400, its right edge.
Vector2 RectTransform::AnchorReference(const Rect& parent) const {
  Vector2 anchorPoint = Lerp2(_anchorMin, _anchorMax, _pivot);
  return parent.Min() + Mul2(parent.Size(), anchorPoint);
}

bool RectTransform::MovedSinceLayout() const {
  Vector3 local = GetTransform().LocalPosition();
  // While _placed is false nothing counts as moved, so the stored anchored position wins over the
  // transform.
  return _placed && (local.x != _placedLocal.x || local.y != _placedLocal.y);
}

Vector2 RectTransform::AnchoredPosition() const {
  if (MovedSinceLayout() && !DrivingCanvas()) {
    return static_cast<Vector2>(GetTransform().LocalPosition()) - AnchorReference(ParentRect());
  }
  return _anchoredPosition;
}

void RectTransform::ApplyPosition(const Rect& parent) {
  if (DrivingCanvas()) {
    return;  // the canvas places its own object
  }
  Transform& transform = GetTransform();
  Vector3 local = transform.LocalPosition();
  if (MovedSinceLayout()) {
    // Keep the written position exactly; only the anchored position follows it.
    _anchoredPosition = static_cast<Vector2>(local) - AnchorReference(parent);
  } else {
    Vector2 at = AnchorReference(parent) + _anchoredPosition;
    local.x = at.x;
    local.y = at.y;
    transform.SetLocalPosition(local);
  }
  _placed = true;
  _placedLocal = static_cast<Vector2>(local);
}

void RectTransform::ApplyLayout() { ApplyLayoutWithin(DrivingCanvas() ? Rect{} : ParentRect()); }

void RectTransform::ApplyLayoutWithin(const Rect& parent) {
  ApplyPosition(parent);
  // Laying out the children moves them, never this rect's size: one rect serves them all.
  const Canvas* canvas = DrivingCanvas();
  const Rect own = canvas ? canvas->ContentRect() : RectWithin(parent);
  LayoutChildren(GetSceneObject(), this, &own);
}

void RectTransform::LayoutChildren(SceneObject& object, const RectTransform* owner,
                                   const Rect* ownerRect) {
  for (const auto& child : object.Children()) {
    if (RectTransform* rect = child->GetComponent<RectTransform>()) {
      // The rect handed down fits only a child linked to this owner; others look up their own
      // parent rect.
      if (owner && rect->Linked().parentRect == owner) {
        rect->ApplyLayoutWithin(*ownerRect);
      } else {
        rect->ApplyLayout();
      }
    } else {
      // An object without a RectTransform ends the hand-down, so rects below it do not lay out in
      // the owner's rect.
      LayoutChildren(*child, nullptr, nullptr);
    }
  }
}

void ApplyLayoutBelow(SceneObject& object) {
  if (const RectTransform* own = object.GetComponent<RectTransform>()) {
    const Canvas* canvas = own->DrivingCanvas();
    const Rect rect = canvas ? canvas->ContentRect() : own->GetRect();
    RectTransform::LayoutChildren(object, own, &rect);
  } else {
    RectTransform::LayoutChildren(object, nullptr, nullptr);
  }
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
  // Must come before the anchor changes and _placed is cleared: a pending direct move is measured
  // against the old anchors and kept. Clearing _placed then makes ApplyLayout write the transform
  // instead of adopting what it holds.
  _anchoredPosition = AnchoredPosition();
  _anchorMin = anchor;
  _placed = false;
  ApplyLayout();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
  _anchoredPosition = AnchoredPosition();
  _anchorMax = anchor;
  _placed = false;
  ApplyLayout();
}

void RectTransform::SetPivot(Vector2 pivot) {
  _anchoredPosition = AnchoredPosition();
  _pivot = pivot;
  _placed = false;
  ApplyLayout();
}

// The new position replaces a pending direct move, so nothing is read back first.
void RectTransform::SetAnchoredPosition(Vector2 position) {
  _anchoredPosition = position;
  _placed = false;
  ApplyLayout();
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
  // Size plays no part in the anchor reference, but a pending direct move would be lost once
  // _placed is cleared.
  _anchoredPosition = AnchoredPosition();
  _sizeDelta = sizeDelta;
  _placed = false;
  ApplyLayout();
}

Rect RectTransform::ScreenRect() const {
  Transform& transform = GetTransform();
  Vector2 pivot = static_cast<Vector2>(transform.Position());
  Vector3 lossy = transform.LossyScale();
  Vector2 scale{lossy.x, lossy.y};
  Rect local = GetRect();
  // Edges scale about the pivot: a pivot at x 400, a local edge at -50 and a scale of 2 give 300.
  // A negative scale swaps the edges, which Normalized undoes.
  return Rect::MinMax(pivot + Mul2(local.Min(), scale), pivot + Mul2(local.Max(), scale))
      .Normalized();
}

}  // namespace engine
