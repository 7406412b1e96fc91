#pragma once
// The one walk that drawing and raycasting share, so what is hit is exactly what is drawn: the
// root canvas's subtree in hierarchy order (an object's own graphics, then each child's subtree
// in sibling order), skipping inactive objects, subtrees under a disabled nested canvas, and
// disabled graphics.
#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace engine::detail {

template <class F>
void WalkDrawnGraphics(const SceneObject& object, F& visit) {
  for (const auto& component : object.Components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (graphic && graphic->Enabled() && !graphic->IsDestroyRequested()) {
      visit(*graphic);
    }
  }
  for (const auto& child : object.Children()) {
    if (!child->ActiveSelf()) {
      continue;
    }
    const Canvas* nested = child->GetComponent<Canvas>();
    if (nested && !nested->Enabled()) {
      continue;
    }
    WalkDrawnGraphics(*child, visit);
  }
}

// Calls visit(Graphic&) for every graphic the root canvas draws, bottom to top.
template <class F>
void ForEachDrawnGraphic(const Canvas& canvas, F&& visit) {
  if (!canvas.IsRootCanvas() || !canvas.IsActiveAndEnabled()) {
    return;
  }
  WalkDrawnGraphics(canvas.GetSceneObject(), visit);
}

}  // namespace engine::detail
