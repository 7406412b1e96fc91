#include "platform/render/draw_list.h"

namespace engine {

void DrawList::Clear() {
  View = {};
  Water.reset();
  Opaque.clear();
  Transparent.clear();
  Lines.clear();
  LinePoints.clear();
  Shadows.clear();
  Labels.clear();
  Ui.clear();
  Time = 0;
  Drawable = false;
}

}  // namespace engine
