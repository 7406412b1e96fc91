#pragma once
// One frame from scene to pixels: the draw list of the active scene, drawn with GL either
// straight into the window's letterboxed viewport (the cheap way, for play without
// multisampling) or into a layout-sized off-screen target (multisampling, screenshots) that is
// then scaled into the window.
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
};

class FrameRenderer {
 public:
  bool Create(const FrameOptions& options, std::string& error);
  // Builds the draw list (honouring the application's shadow setting) and draws it.
  void Draw(engine::Engine& engine, float deltaTime, const Surface& surface);
  // Shows the frame on the surface (before the window's swap).
  void Present(const Surface& surface);
  // Writes the last drawn frame at the layout's size; needs KeepImage. Call before the swap.
  bool SavePng(const std::string& path);
  // Waits until GL has finished the frame (benchmarks time whole frames).
  static void Finish();
  const engine::DrawList& LastList() const { return _list; }

 private:
  FrameOptions _options;
  bool _useTarget = false;
  engine::DrawListBuilder _builder;
  engine::DrawList _list;
  GlRenderer _renderer;
  RenderTarget _target;
  std::vector<unsigned char> _pixels;
};

}  // namespace app
