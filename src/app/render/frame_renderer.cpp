#include "app/render/frame_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

#include "app/render/gl.h"
#include "app/render/png_writer.h"

namespace app {
namespace {

bool SoftwareRenderer() {
  const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string_view renderer = name ? name : "";
  for (std::string_view cpu : {"llvmpipe", "softpipe", "SwiftShader"}) {
    if (renderer.find(cpu) != std::string_view::npos) {
      return true;
    }
  }
  return false;
}

// The threads a CPU-drawn GL rasterizes with: Mesa's own setting, else the CPUs this process
// may run on (what llvmpipe starts by default).
int RasterizerThreads() {
  if (const char* set = std::getenv("LP_NUM_THREADS")) {
    char* end = nullptr;
    const long n = std::strtol(set, &end, 10);
    if (end != set && n >= 0) {
      return static_cast<int>(std::max(1L, n));
    }
  }
#if defined(__linux__)
  cpu_set_t cpus;
  if (sched_getaffinity(0, sizeof(cpus), &cpus) == 0) {
    return std::max(1, CPU_COUNT(&cpus));
  }
#endif
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

std::string Size(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// Clears the drawable outside the viewport, one bar at a time: a clear of the whole window is a
// full-screen pass of its own on a CPU-drawn GL, and what lies inside is drawn over anyway.
void ClearBars(const engine::ViewportRect& vp, int w, int h) {
  const int x0 = std::clamp(vp.X, 0, w), x1 = std::clamp(vp.X + vp.Width, 0, w);
  const int y0 = std::clamp(vp.Y, 0, h), y1 = std::clamp(vp.Y + vp.Height, 0, h);
  const int bars[4][4] = {
      {0, 0, w, y0}, {0, y1, w, h - y1}, {0, y0, x0, y1 - y0}, {x1, y0, w - x1, y1 - y0}};
  glEnable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  for (const auto& bar : bars) {
    if (bar[2] > 0 && bar[3] > 0) {
      glScissor(bar[0], bar[1], bar[2], bar[3]);
      glClear(GL_COLOR_BUFFER_BIT);
    }
  }
}

}  // namespace

bool FrameRenderer::Create(const FrameOptions& options, std::string& error) {
  _options = options;
  _useTarget = options.KeepImage || options.Samples > 1;
  // On a CPU-drawn GL the fill is the frame: the 3D scene at a whole fraction of the layout
  // (a third with fewer than four rasterizer threads, else a half), repeated pixel for pixel
  // into the window, and lit at the vertices. The UI stays at the layout's size.
  _software = !_useTarget && SoftwareRenderer();
  _threads = _software ? RasterizerThreads() : 0;
  _sceneScale = options.SceneScale;
  if (!(_sceneScale > 0)) {
    _sceneScale = !_software ? 1.0f : _threads < 4 ? 1.0f / 3.0f : 0.5f;
  }
  _sceneScale = std::min(_sceneScale, 1.0f);
  if (!FitLayout(options.LayoutWidth, options.LayoutHeight, 0, 0, error)) {
    return false;
  }
  if (!_renderer.Create(error)) {
    return false;
  }
  _renderer.SetVertexLighting(_software);
  return true;
}

bool FrameRenderer::FitLayout(int layoutWidth, int layoutHeight, int drawableWidth,
                              int drawableHeight, std::string& error) {
  _layoutWidth = std::max(1, layoutWidth);
  _layoutHeight = std::max(1, layoutHeight);
  if (_useTarget) {
    // A screenshot has the layout's size; in play, a window smaller than the layout gets a
    // target of its own size (multisampling a layout grown for a wide window costs memory).
    int width = _layoutWidth, height = _layoutHeight;
    if (!_options.KeepImage && drawableWidth > 0 && drawableHeight > 0 && drawableWidth < width) {
      width = drawableWidth;
      height = drawableHeight;
    }
    if ((width != _target.Width() || height != _target.Height()) &&
        !_target.Create(width, height, _options.Samples) &&
        !(_options.Samples > 1 && _target.Create(width, height, 0))) {
      error = "the off-screen frame buffer is incomplete";
      return false;
    }
  }
  const int sceneWidth = std::max(1, static_cast<int>(std::lround(_layoutWidth * _sceneScale)));
  const int sceneHeight = std::max(1, static_cast<int>(std::lround(_layoutHeight * _sceneScale)));
  if (!_useTarget && _sceneScale < 1.0f &&
      (sceneWidth != _sceneTarget.Width() || sceneHeight != _sceneTarget.Height())) {
    _scaledScene = _sceneTarget.Create(sceneWidth, sceneHeight, 0, true);
  }
  const std::string layout = Size(_layoutWidth, _layoutHeight);
  _choice = _scaledScene
                ? "3D scene at " + Size(sceneWidth, sceneHeight) + ", scaled up; UI at " + layout
                : "3D scene and UI at " + layout;
  if (_software) {
    _choice += "; software renderer, " + std::to_string(_threads) + " thread" +
               (_threads == 1 ? "" : "s") + ": lit per vertex";
    if (_scaledScene && _sceneTarget.WholeMultipleOf(_layoutWidth, _layoutHeight)) {
      _choice += ", whole pixels when the window fits the layout";
    }
  }
  return true;
}

bool FrameRenderer::Draw(engine::Engine& engine, float deltaTime, const Surface& surface) {
  int w = 0, h = 0;
  surface.DrawableSize(w, h);
  // The layout follows the engine's screen (a window that fills its shape changes it).
  const engine::Screen& screen = engine.GetScreen();
  const bool targetFollowsWindow =
      _useTarget && !_options.KeepImage && _target.Width() != std::min(w, screen.Width);
  if (screen.Width != _layoutWidth || screen.Height != _layoutHeight || targetFollowsWindow) {
    std::string error;
    if (!FitLayout(screen.Width, screen.Height, w, h, error)) {
      std::fprintf(stderr, "buoyline: %s; drawing straight into the window\n", error.c_str());
      _useTarget = false;
      _options.KeepImage = false;
    }
  }
  engine::DrawListOptions options;
  options.DeltaTime = deltaTime;
  options.Aspect = static_cast<float>(_layoutWidth) / static_cast<float>(_layoutHeight);
  options.Shadows = engine.GetApplication().Shadows() != engine::ShadowQuality::Disable;
  _builder.Build(engine.ActiveScene(), options, _list);
  if (!_list.Drawable) {
    return false;
  }
  if (_useTarget) {
    _target.Bind();
    _renderer.Render(_list, _layoutWidth, _layoutHeight);
    return true;
  }
  const engine::ViewportRect vp = surface.Viewport();
  if (_scaledScene) {
    _sceneTarget.Bind();
    _renderer.RenderScene(_list);
    // The small scene reaches the window as the overlay's first quad: each window pixel is
    // written once, by a plain texture fetch, instead of by a framebuffer blit.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ClearBars(vp, w, h);
    glScissor(vp.X, vp.Y, vp.Width, vp.Height);
    glViewport(vp.X, vp.Y, vp.Width, vp.Height);
    _renderer.DrawBackdrop(_sceneTarget.ColorTexture(),
                           _sceneTarget.WholeMultipleOf(vp.Width, vp.Height));
    // The window's depth holds nothing of this frame: the overlay draws without it.
    _renderer.RenderOverlay(_list, _layoutWidth, _layoutHeight);
    glDisable(GL_SCISSOR_TEST);
    return true;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, w, h);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // The scene's own clear must stay inside the layout, not paint the bars.
  glEnable(GL_SCISSOR_TEST);
  glScissor(vp.X, vp.Y, vp.Width, vp.Height);
  glViewport(vp.X, vp.Y, vp.Width, vp.Height);
  _renderer.Render(_list, _layoutWidth, _layoutHeight);
  glDisable(GL_SCISSOR_TEST);
  return true;
}

void FrameRenderer::Present(const Surface& surface) {
  if (!_useTarget) {
    return;  // already in the window
  }
  int w = 0, h = 0;
  surface.DrawableSize(w, h);
  _target.PresentTo(surface.Viewport(), w, h);
}

void FrameRenderer::Finish() { glFinish(); }

bool FrameRenderer::SavePng(const std::string& path) {
  if (!_useTarget) {
    return false;
  }
  _target.Resolve();
  _target.ReadPixels(_pixels);
  return WritePng(path, _target.Width(), _target.Height(), _pixels);
}

}  // namespace app
