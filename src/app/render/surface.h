#pragma once
// What the frame renderer draws into: a drawable of some pixel size with the layout's letterboxed
// viewport inside it. The desktop window and the web page's canvas are surfaces.
#include "platform/render/viewport_fit.h"

namespace app {

class Surface {
 public:
  virtual ~Surface() = default;
  virtual void DrawableSize(int& width, int& height) const = 0;
  virtual engine::ViewportRect Viewport() const = 0;
};

}  // namespace app
