/*
 * Holds the page's WebGL2 context and keeps three sizes in step: the canvas in CSS pixels, its
 * drawing buffer in device pixels and the fixed layout fitted into that buffer. Resize refreshes
 * the first two and hands the buffer size to the fit. The viewport and both point conversions use
 * those stored values, so they are only as current as the last Resize.
 */
#include "app/web/web_canvas.h"

#include <algorithm>
#include <cmath>

#include <emscripten/html5.h>

#include "app/render/gl.h"

namespace app {
namespace {
constexpr const char* kCanvas = "#canvas";
}

WebCanvas::WebCanvas(int layoutWidth, int layoutHeight) {
  _fit.LayoutWidth = layoutWidth;
  _fit.LayoutHeight = layoutHeight;
}

WebCanvas::~WebCanvas() {
  // Only a positive handle is a context; 0 means Open was never called, and a failed creation
  // leaves 0 or less.
  if (_context > 0) {
    emscripten_webgl_destroy_context(_context);
  }
}

bool WebCanvas::Open(std::string& error) {
  EmscriptenWebGLContextAttributes attributes;
  // Fills in the defaults, so it must come before the settings below or it would overwrite them.
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = false;
  attributes.depth = true;
  attributes.stencil = false;
  attributes.antialias = false;  // a phone's pixels are small; multisampling costs a third
  attributes.preserveDrawingBuffer = false;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  _context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (_context <= 0) {
    error = "this browser gives the page no WebGL2 context";
    return false;
  }
  // The glGetString calls below need a current context; each may return null, which is shown as
  // "?".
  emscripten_webgl_make_context_current(_context);
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  _renderer = std::string(renderer ? renderer : "?") + " / " + (version ? version : "?");
  Resize();
  return true;
}

void WebCanvas::Resize() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  // A ratio below 1, as with a zoomed-out page, counts as 1. A canvas of 390 by 844 CSS pixels at
  // ratio 3 gets a buffer of 1170 by 2532.
  const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
  const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
  const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
  // Setting a canvas's size clears its buffer even when the size is the same, so it is done only
  // on a change.
  if (width != _drawableWidth || height != _drawableHeight) {
    emscripten_set_canvas_element_size(kCanvas, width, height);
    _drawableWidth = width;
    _drawableHeight = height;
  }
  // At least 1, because CssToScreen divides by these.
  _cssWidth = std::max(1.0, cssWidth);
  _cssHeight = std::max(1.0, cssHeight);
  // The fit works in whole window units; device pixels keep CSS fractions from rounding away.
  _fit.WindowWidth = _drawableWidth;
  _fit.WindowHeight = _drawableHeight;
}

void WebCanvas::DrawableSize(int& width, int& height) const {
  width = _drawableWidth;
  height = _drawableHeight;
}

engine::ViewportRect WebCanvas::Viewport() const {
  return _fit.Viewport(_drawableWidth, _drawableHeight);
}

// Scales to device pixels first, since Resize gave the fit its window size in those units: at
// ratio 3, a cssX of 100 goes in as 300.
engine::Vector2 WebCanvas::CssToScreen(float cssX, float cssY) const {
  const float sx = static_cast<float>(_drawableWidth / _cssWidth);
  const float sy = static_cast<float>(_drawableHeight / _cssHeight);
  engine::ViewportFit::Point p = _fit.WindowToScreen(cssX * sx, cssY * sy);
  return {p.x, p.y};
}

engine::Vector2 WebCanvas::ScreenToCss(float screenX, float screenY) const {
  const engine::ViewportRect vp = Viewport();
  const float scale = static_cast<float>(vp.Width) / static_cast<float>(_fit.LayoutWidth);
  const float drawX = static_cast<float>(vp.X) + screenX * scale;
  const float drawYUp = static_cast<float>(vp.Y) + screenY * scale;
  const float drawYDown = static_cast<float>(_drawableHeight) - drawYUp;
  return {drawX * static_cast<float>(_cssWidth / _drawableWidth),
          drawYDown * static_cast<float>(_cssHeight / _drawableHeight)};
}

}  // namespace app
