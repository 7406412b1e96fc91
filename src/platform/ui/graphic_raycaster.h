#pragma once
// Casts a pointer against the graphics of the root canvas on its own object: every active,
// enabled raycast-target graphic whose screen rect holds the point. A raycaster on a nested
// canvas, or on an object without a canvas, finds nothing (the root canvas's raycaster covers
// nested canvases).
#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_descriptor.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/raycast_result.h"

namespace engine {

class Canvas;

class GraphicRaycaster : public Component {
 public:
  // Appends the hits, topmost first. Nothing when this raycaster, its object or its canvas is
  // inactive or disabled.
  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results);
  Canvas* GetCanvas() const;

  static void Describe(TypeBuilder<GraphicRaycaster>& t) { t.Base<Component>(); }

 protected:
  void Awake() override;

 private:
  std::vector<RaycastResult> _hits;  // reused: bottom to top before they are appended reversed
};

}  // namespace engine
