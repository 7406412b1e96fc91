#pragma once
// One frame from scene to pixels: the draw list of the active scene, drawn with GL either
// straight into the window's letterboxed viewport (the cheap way, for play without
// multisampling) or into a layout-sized off-screen target (multisampling, screenshots) that is
// then scaled into the window. On a software renderer the fill is the frame's cost, so there
// the 3D scene is drawn into a smaller target, lit per vertex, and scaled up (pixels repeated
// when the window is a whole multiple of it), and labels and UI are drawn on top at the
// window's own resolution, sharp.
#include <string>
#include <vector>

#include "app/render/gl_renderer.h"
#include "app/render/render_target.h"
#include "app/render/surface.h"
#include "platform/core/engine.h"
#include "platform/render/draw_list_builder.h"

namespace app {

struct FrameOptions {
  int LayoutWidth = 1080;
  int LayoutHeight = 1920;
  int Samples = 0;         // > 1: multisampled, through the off-screen target
  bool KeepImage = false;  // draw into the off-screen target so that SavePng can read it
  // Size of the 3D scene against the layout, in (0, 1]; 0 chooses: on a software renderer (when
  // neither multisampling nor a kept image asks for the layout's size) 1/2, or 1/3 with fewer
  // than four rasterizer threads; 1 elsewhere.
  float SceneScale = 0;
};

class FrameRenderer {
 public:
  bool Create(const FrameOptions& options, std::string& error);
  // Builds the draw list (honouring the application's shadow setting) and draws it. False, having
  // drawn nothing, while the active scene has not started: then present nothing and swap
  // nothing, so the last frame stays on the screen.
  bool Draw(engine::Engine& engine, float deltaTime, const Surface& surface);
  // Shows the frame on the surface (before the window's swap).
  void Present(const Surface& surface);
  // Writes the last drawn frame at the layout's size; needs KeepImage. Call before the swap.
  bool SavePng(const std::string& path);
  // Waits until GL has finished the frame (benchmarks time whole frames).
  static void Finish();
  const engine::DrawList& LastList() const { return _list; }
  // What Create chose, for the start line: "3D scene at 540x960, scaled up; UI at 1080x1920",
  // on a software renderer followed by its thread count and the cheaper options it took.
  const std::string& Choice() const { return _choice; }

 private:
  FrameOptions _options;
  bool _useTarget = false;
  bool _scaledScene = false;  // the 3D scene in _sceneTarget, the overlay in the window
  std::string _choice;
  engine::DrawListBuilder _builder;
  engine::DrawList _list;
  GlRenderer _renderer;
  RenderTarget _target;
  RenderTarget _sceneTarget;
  std::vector<unsigned char> _pixels;
};

}  // namespace app
