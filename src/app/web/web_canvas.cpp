#include "app/web/web_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "app/render/gl.h"

// The GPU behind WebGL, which the browser names only through this extension ("" without it).
// clang-format off
EM_JS(char*, buoyline_unmasked_renderer, (), {
  var gl = GL.currentContext ? GL.currentContext.GLctx : null;
  var ext = gl ? gl.getExtension("WEBGL_debug_renderer_info") : null;
  var name = ext ? String(gl.getParameter(ext.UNMASKED_RENDERER_WEBGL)) : "";
  var n = lengthBytesUTF8(name) + 1;
  var p = _malloc(n);
  stringToUTF8(name, p, n);
  return p;
});

// The safe area's insets in CSS pixels (left, top, right, bottom), from a hidden element padded
// with env(safe-area-inset-*) on the page.
EM_JS(void, buoyline_safe_area, (double* out), {
  var e = document.getElementById("safe-area");
  var c = e ? getComputedStyle(e) : null;
  var sides = ["paddingLeft", "paddingTop", "paddingRight", "paddingBottom"];
  for (var i = 0; i < 4; ++i) {
    var v = c ? parseFloat(c[sides[i]]) : 0;
    HEAPF64[(out >> 3) + i] = isFinite(v) && v > 0 ? v : 0;
  }
});
// clang-format on

namespace app {
namespace {
constexpr const char* kCanvas = "#canvas";
constexpr double kMaxPixelRatio = 2.0;
}  // namespace

WebCanvas::WebCanvas(int layoutWidth, int layoutHeight)
    : _referenceWidth(layoutWidth), _referenceHeight(layoutHeight) {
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
  emscripten_webgl_make_context_current(_context);
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  _renderer = std::string(renderer ? renderer : "?") + " / " + (version ? version : "?");
  if (char* gpu = buoyline_unmasked_renderer()) {
    if (*gpu) {
      _renderer += " on " + std::string(gpu);
    }
    std::free(gpu);
  }
  Resize();
  return true;
}

void WebCanvas::Resize() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
  const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
  const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
  const bool changed = width != _drawableWidth || height != _drawableHeight || ratio != _ratio;
  if (width != _drawableWidth || height != _drawableHeight) {
    emscripten_set_canvas_element_size(kCanvas, width, height);
    _drawableWidth = width;
    _drawableHeight = height;
  }
  _ratio = ratio;
  _cssWidth = std::max(1.0, cssWidth);
  _cssHeight = std::max(1.0, cssHeight);
  // The fit works in whole window units; device pixels keep CSS fractions from rounding away.
  _fit.WindowWidth = _drawableWidth;
  _fit.WindowHeight = _drawableHeight;
  _fit.FillWindow(_referenceWidth, _referenceHeight);
  // The insets follow the screen's shape; a style read each frame would cost a layout pass.
  if (changed || ++_framesSinceInsets >= 60) {
    _framesSinceInsets = 0;
    double css[4] = {0, 0, 0, 0};
    buoyline_safe_area(css);
    const double perCss = static_cast<double>(_fit.LayoutWidth) / _cssWidth;  // screen pixels
    const auto px = [perCss](double v) { return static_cast<int>(std::lround(v * perCss)); };
    _insets = {px(css[0]), px(css[1]), px(css[2]), px(css[3])};
  }
}

void WebCanvas::DrawableSize(int& width, int& height) const {
  width = _drawableWidth;
  height = _drawableHeight;
}

bool WebCanvas::IsSoftwareRenderer() const {
  return _renderer.find("SwiftShader") != std::string::npos ||
         _renderer.find("llvmpipe") != std::string::npos;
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
  const float scaleX = static_cast<float>(vp.Width) / static_cast<float>(_fit.LayoutWidth);
  const float scaleY = static_cast<float>(vp.Height) / static_cast<float>(_fit.LayoutHeight);
  const float drawX = static_cast<float>(vp.X) + screenX * scaleX;
  const float drawYUp = static_cast<float>(vp.Y) + screenY * scaleY;
  const float drawYDown = static_cast<float>(_drawableHeight) - drawYUp;
  return {drawX * static_cast<float>(_cssWidth / _drawableWidth),
          drawYDown * static_cast<float>(_cssHeight / _drawableHeight)};
}

}  // namespace app

namespace app {

float WebCanvas::ScreenToCssScale() const {
  const engine::ViewportRect vp = Viewport();
  return static_cast<float>(vp.Width) / static_cast<float>(_fit.LayoutWidth) *
         static_cast<float>(_cssWidth / _drawableWidth);
}

}  // namespace app
