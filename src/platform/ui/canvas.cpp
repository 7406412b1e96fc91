#include "platform/ui/canvas.h"

#include <algorithm>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/type_descriptor.h"
#include "platform/ui/canvas_walk.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void Canvas::Describe(TypeBuilder<Canvas>& t) {
  t.Base<Component>();
  t.Field("RenderMode", &Canvas::RenderMode);
  t.EnumNames<CanvasRenderMode>("RenderMode",
                                {{"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}});
  t.Field("WorldCamera", &Canvas::_worldCamera);
  t.Field("ReferenceResolution", &Canvas::ReferenceResolution);
  t.Field("SortingOrder", &Canvas::SortingOrder);
  t.Field("FitSafeArea", &Canvas::FitSafeArea);
}

void Canvas::Awake() {
  EventSystem::Of(GetScene());  // a scene with UI delivers pointer events
  Layout();
}

// Canvases above count even when disabled, so switching off an outer canvas does not turn a nested
// one into a root.
bool Canvas::IsRootCanvas() const {
  for (const SceneObject* o = GetSceneObject().Parent(); o; o = o->Parent()) {
    if (o->GetComponent<Canvas>()) {
      return false;
    }
  }
  return true;
}

// Climbs to the top and keeps overwriting the result, so the outermost canvas wins; with none
// above, it is this canvas.
const Canvas* Canvas::RootCanvas() const {
  const Canvas* root = this;
  for (const SceneObject* o = GetSceneObject().Parent(); o; o = o->Parent()) {
    if (const Canvas* c = o->GetComponent<Canvas>()) {
      root = c;
    }
  }
  return root;
}

Canvas* Canvas::RootCanvas() { return const_cast<Canvas*>(std::as_const(*this).RootCanvas()); }

Vector2 Canvas::PixelSize() const {
  if (RenderMode == CanvasRenderMode::ScreenSpaceCamera) {
    if (const Camera* camera = WorldCamera()) {
      return {camera->PixelWidth(), camera->PixelHeight()};
    }
  }
  const Screen& screen = GetScene().GetEngine().GetScreen();
  return {static_cast<float>(screen.Width), static_cast<float>(screen.Height)};
}

float Canvas::ScaleFactor() const {
  Vector2 pixels = PixelSize();
  if (ReferenceResolution.x <= 0 || ReferenceResolution.y <= 0 || pixels.x <= 0 || pixels.y <= 0) {
    return 1.0f;  // a broken setting must not divide by zero
  }
  // A 540x1200 area with a 1080x1920 reference gives ratios 0.5 and 0.625. The smaller one, 0.5,
  // is used, and Size then returns 1080x2400 units.
  return std::min(pixels.x / ReferenceResolution.x, pixels.y / ReferenceResolution.y);
}

Vector2 Canvas::Size() const { return PixelSize() / ScaleFactor(); }

Rect Canvas::ScreenRect() const {
  Vector2 pixels = PixelSize();
  return {0, 0, pixels.x, pixels.y};
}

Rect Canvas::ContentRect() const {
  const Vector2 size = Size();
  Rect rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
  if (!FitSafeArea || !IsRootCanvas()) {
    return rect;
  }
  const ScreenInsets& insets = GetScene().GetEngine().GetScreen().SafeInsets;
  const float scale = ScaleFactor();
  auto inset = [scale](int pixels, float side) {
    return std::clamp(static_cast<float>(pixels) / scale, 0.0f, side * 0.5f);
  };
  const float left = inset(insets.Left, size.x), right = inset(insets.Right, size.x);
  const float bottom = inset(insets.Bottom, size.y), top = inset(insets.Top, size.y);
  return {rect.X + left, rect.Y + bottom, rect.Width - left - right, rect.Height - bottom - top};
}

void Canvas::PlaceRootObject() {
  Transform& transform = GetTransform();
  Vector2 pixels = PixelSize();
  float scale = ScaleFactor();
  // Keeps the object's current world depth; only x and y are centred.
  Vector3 at{pixels.x * 0.5f, pixels.y * 0.5f, transform.Position().z};
  transform.SetRotation(Quaternion::Identity());
  Vector3 parentScale = Vector3::One();
  if (const SceneObject* parent = transform.Parent()) {
    parentScale = parent->LossyScale();
  }
  // Cancels the parent's scale so the world scale equals ScaleFactor: 0.5 under a parent scaled by
  // 2 needs a local 0.25. A parent axis of 0 cannot be cancelled, so the factor is used undivided.
  auto divide = [](float s, float by) { return by != 0 ? s / by : s; };
  transform.SetLocalScale(
      {divide(scale, parentScale.x), divide(scale, parentScale.y), divide(scale, parentScale.z)});
  transform.SetPosition(at);
}

// A nested canvas is sized by its own rect transform, which takes over the layout here. A nested
// canvas without one is not placed, and only the objects below it are laid out.
void Canvas::Layout() {
  if (IsRootCanvas()) {
    PlaceRootObject();
  } else if (RectTransform* rect = GetComponent<RectTransform>()) {
    rect->ApplyLayout();
    return;
  }
  ApplyLayoutBelow(GetSceneObject());
}

void Canvas::CollectDrawItems(std::vector<UiDrawItem>& out) {
  if (!IsRootCanvas() || !IsActiveAndEnabled()) {
    return;
  }
  Layout();
  detail::ForEachDrawnGraphic(*this, [&out](Graphic& graphic) { graphic.AppendDrawItem(out); });
}

void Canvas::CollectRootCanvases(const Scene& scene, std::vector<Canvas*>& out) {
  // Clearing keeps the vector's capacity, so a caller that passes the same vector each frame
  // reuses its storage.
  out.clear();
  for (Canvas* canvas : scene.ComponentsOfType<Canvas>()) {
    if (canvas->Enabled() && !canvas->IsDestroyRequested() && canvas->IsRootCanvas()) {
      out.push_back(canvas);
    }
  }
  // A stable insertion sort: a handful of canvases, and no buffer to allocate each frame.
  for (std::size_t i = 1; i < out.size(); ++i) {
    Canvas* moving = out[i];
    std::size_t j = i;
    // The strict comparison keeps canvases of equal order in the sequence they were found: orders
    // 2, 1, 1 become 1, 1, 2 with the two 1s unswapped.
    for (; j > 0 && moving->SortingOrder < out[j - 1]->SortingOrder; --j) {
      out[j] = out[j - 1];
    }
    out[j] = moving;
  }
}

}  // namespace engine
