#include "app/render/frame_renderer.h"

#include <algorithm>
#include <cmath>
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

}  // namespace

bool FrameRenderer::Create(const FrameOptions& options, std::string& error) {
  _options = options;
  _useTarget = options.KeepImage || options.Samples > 1;
  if (_useTarget && !_target.Create(options.LayoutWidth, options.LayoutHeight, options.Samples) &&
      !(options.Samples > 1 && _target.Create(options.LayoutWidth, options.LayoutHeight, 0))) {
    error = "the off-screen frame buffer is incomplete";
    return false;
  }
  // On a CPU-drawn GL the fill is the frame: the 3D scene at a whole fraction of the layout
  // (a third with fewer than four rasterizer threads, else a half), repeated pixel for pixel
  // into the window, and lit at the vertices. The UI stays at the layout's size.
  const bool software = !_useTarget && SoftwareRenderer();
  const int threads = software ? RasterizerThreads() : 0;
  float scale = options.SceneScale;
  if (!(scale > 0)) {
    scale = !software ? 1.0f : threads < 4 ? 1.0f / 3.0f : 0.5f;
  }
  scale = std::min(scale, 1.0f);
  const int sceneWidth = std::max(1, static_cast<int>(std::lround(options.LayoutWidth * scale)));
  const int sceneHeight = std::max(1, static_cast<int>(std::lround(options.LayoutHeight * scale)));
  _scaledScene = !_useTarget && scale < 1.0f && _sceneTarget.Create(sceneWidth, sceneHeight, 0);
  const std::string layout = Size(options.LayoutWidth, options.LayoutHeight);
  _choice = _scaledScene
                ? "3D scene at " + Size(sceneWidth, sceneHeight) + ", scaled up; UI at " + layout
                : "3D scene and UI at " + layout;
  if (software) {
    _choice += "; software renderer, " + std::to_string(threads) + " thread" +
               (threads == 1 ? "" : "s") + ": lit per vertex";
    if (_scaledScene && _sceneTarget.WholeMultipleOf(options.LayoutWidth, options.LayoutHeight)) {
      _choice += ", whole pixels when the window fits the layout";
    }
  }
  if (!_renderer.Create(error)) {
    return false;
  }
  _renderer.SetVertexLighting(software);
  return true;
}

bool FrameRenderer::Draw(engine::Engine& engine, float deltaTime, const Surface& surface) {
  engine::DrawListOptions options;
  options.DeltaTime = deltaTime;
  options.Aspect =
      static_cast<float>(_options.LayoutWidth) / static_cast<float>(_options.LayoutHeight);
  options.Shadows = engine.GetApplication().Shadows() != engine::ShadowQuality::Disable;
  _builder.Build(engine.ActiveScene(), options, _list);
  if (!_list.Drawable) {
    return false;
  }
  if (_useTarget) {
    _target.Bind();
    _renderer.Render(_list, _options.LayoutWidth, _options.LayoutHeight);
    return true;
  }
  int w = 0, h = 0;
  surface.DrawableSize(w, h);
  const engine::ViewportRect vp = surface.Viewport();
  if (_scaledScene) {
    _sceneTarget.Bind();
    _renderer.RenderScene(_list);
    _sceneTarget.PresentTo(vp, w, h, true);  // scaled up into the viewport, bars cleared
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.X, vp.Y, vp.Width, vp.Height);
    glViewport(vp.X, vp.Y, vp.Width, vp.Height);
    glDisable(GL_DEPTH_TEST);  // the window's depth holds nothing of this frame
    _renderer.RenderOverlay(_list, _options.LayoutWidth, _options.LayoutHeight);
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
  _renderer.Render(_list, _options.LayoutWidth, _options.LayoutHeight);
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
