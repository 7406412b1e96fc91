#include "app/render/frame_renderer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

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
  float scale = options.SceneScale;
  if (!(scale > 0)) {
    scale = !_useTarget && SoftwareRenderer() ? 0.5f : 1.0f;
  }
  scale = std::min(scale, 1.0f);
  const int sceneWidth = std::max(1, static_cast<int>(std::lround(options.LayoutWidth * scale)));
  const int sceneHeight = std::max(1, static_cast<int>(std::lround(options.LayoutHeight * scale)));
  _scaledScene = !_useTarget && scale < 1.0f && _sceneTarget.Create(sceneWidth, sceneHeight, 0);
  const std::string layout = Size(options.LayoutWidth, options.LayoutHeight);
  _choice = _scaledScene
                ? "3D scene at " + Size(sceneWidth, sceneHeight) + ", scaled up; UI at " + layout
                : "3D scene and UI at " + layout;
  return _renderer.Create(error);
}

void FrameRenderer::Draw(engine::Engine& engine, float deltaTime, const Surface& surface) {
  engine::DrawListOptions options;
  options.DeltaTime = deltaTime;
  options.Aspect =
      static_cast<float>(_options.LayoutWidth) / static_cast<float>(_options.LayoutHeight);
  options.Shadows = engine.GetApplication().Shadows() != engine::ShadowQuality::Disable;
  _builder.Build(engine.ActiveScene(), options, _list);
  if (_useTarget) {
    _target.Bind();
    _renderer.Render(_list, _options.LayoutWidth, _options.LayoutHeight);
    return;
  }
  int w = 0, h = 0;
  surface.DrawableSize(w, h);
  const engine::ViewportRect vp = surface.Viewport();
  if (_scaledScene) {
    _sceneTarget.Bind();
    _renderer.RenderScene(_list);
    _sceneTarget.PresentTo(vp, w, h);  // scaled up into the viewport, bars cleared
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.X, vp.Y, vp.Width, vp.Height);
    glViewport(vp.X, vp.Y, vp.Width, vp.Height);
    glDisable(GL_DEPTH_TEST);  // the window's depth holds nothing of this frame
    _renderer.RenderOverlay(_list, _options.LayoutWidth, _options.LayoutHeight);
    glDisable(GL_SCISSOR_TEST);
    return;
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
