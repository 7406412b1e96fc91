/*
 * Empties the list once, then passes it to each root canvas in turn, so canvas order becomes draw
 * order.
 */
#include "platform/ui/ui_draw_collector.h"

#include "platform/ui/canvas.h"

namespace engine {

void UiDrawCollector::Collect(const Scene& scene, std::vector<UiDrawItem>& out) {
  out.clear();
  Canvas::CollectRootCanvases(scene, _canvases);
  for (Canvas* canvas : _canvases) {
    canvas->CollectDrawItems(out);
  }
}

}  // namespace engine
