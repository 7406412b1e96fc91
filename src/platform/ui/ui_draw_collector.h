#pragma once
// Gathers one frame's UI drawing from a scene, for the renderer: every active, enabled root
// canvas bottom to top (SortingOrder, then hierarchy order), each laid out and its items in draw
// order. Draw the result after the 3D scene and its labels' world pass, in order, alpha-blended:
//
//   engine::UiDrawCollector ui;            // keep it: its storage is reused
//   ui.Collect(scene, items);              // items: std::vector<engine::UiDrawItem>
#include <vector>

#include "platform/core/scene.h"
#include "platform/ui/ui_draw_item.h"

namespace engine {

class Canvas;

class UiDrawCollector {
 public:
  // Clears `out`, then fills it.
  void Collect(const Scene& scene, std::vector<UiDrawItem>& out);

 private:
  std::vector<Canvas*> _canvases;
};

}  // namespace engine
