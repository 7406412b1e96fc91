/*
 * Turns a pointer position into hits on one root canvas: it brings the layout up to date, walks
 * the graphics in draw order and hands the hits over in reverse.
 */
#include "platform/ui/graphic_raycaster.h"

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_walk.h"
#include "platform/ui/event_system.h"

namespace engine {

// Called for its side effect: Of creates the scene's event system if there is none yet.
void GraphicRaycaster::Awake() { EventSystem::Of(GetScene()); }

Canvas* GraphicRaycaster::GetCanvas() const {
  Canvas* canvas = GetComponent<Canvas>();
  return canvas && canvas->IsRootCanvas() ? canvas : nullptr;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData,
                               std::vector<RaycastResult>& results) {
  Canvas* canvas = GetCanvas();
  if (!canvas || !IsActiveAndEnabled() || IsDestroyRequested() || !canvas->IsActiveAndEnabled()) {
    return;
  }
  canvas->Layout();  // hit what the current anchors and transforms say
  _hits.clear();
  int depth = 0;
  detail::ForEachDrawnGraphic(*canvas, [&](Graphic& graphic) {
    if (graphic.IsHitBy(eventData.Position)) {
      RaycastResult hit;
      hit.Target = &graphic.GetSceneObject();
      hit.HitGraphic = &graphic;
      hit.Module = this;
      hit.ScreenPosition = eventData.Position;
      hit.SortingOrder = canvas->SortingOrder;
      hit.Depth = depth;
      _hits.push_back(std::move(hit));
    }
    // Missed graphics count too. If the first and third graphics are hit, their depths are 0 and
    // 2, and the one at 2 is appended first.
    ++depth;
  });
  results.insert(results.end(), _hits.rbegin(), _hits.rend());
}

}  // namespace engine
