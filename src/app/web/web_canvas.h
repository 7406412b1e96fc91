#pragma once
// The page's game canvas with its WebGL2 context. The canvas fills the browser's viewport; its
// drawing buffer has the canvas's size in device pixels, at most two per CSS pixel (a phone's
// third is not seen but costs half the fill again), and the layout takes its shape (the
// reference 1080x1920 grown along one side) and fills it with no bars (ViewportFit::Fill).
#include <string>

#include "app/render/surface.h"
#include "platform/core/application.h"
#include "platform/core/math.h"

namespace app {

class WebCanvas final : public Surface {
 public:
  WebCanvas(int layoutWidth, int layoutHeight);
  ~WebCanvas() override;
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;

  // False (with `error`) when the page gives no WebGL2 context.
  bool Open(std::string& error);
  // Follows the canvas's CSS size and the device pixel ratio, and the layout the canvas's shape;
  // cheap, call every frame.
  void Resize();

  void DrawableSize(int& width, int& height) const override;
  engine::ViewportRect Viewport() const override;
  const engine::ViewportFit& Fit() const { return _fit; }
  // A point in CSS pixels from the canvas's top-left to the engine's screen pixels, and back.
  engine::Vector2 CssToScreen(float cssX, float cssY) const;
  engine::Vector2 ScreenToCss(float screenX, float screenY) const;
  // CSS pixels per screen pixel.
  float ScreenToCssScale() const;
  const std::string& Renderer() const { return _renderer; }
  // The page's safe area (env(safe-area-inset-*)) in the layout's (the engine screen's) pixels.
  const engine::ScreenInsets& SafeInsets() const { return _insets; }
  // The device pixels per CSS pixel the drawing buffer uses.
  double PixelRatio() const { return _ratio; }
  // WebGL drawn by the CPU (SwiftShader, llvmpipe): the fill is then the frame's cost.
  bool IsSoftwareRenderer() const;

 private:
  engine::ViewportFit _fit;
  int _referenceWidth, _referenceHeight;
  int _drawableWidth = 1, _drawableHeight = 1;
  double _cssWidth = 1, _cssHeight = 1;
  double _ratio = 1;
  int _framesSinceInsets = 0;
  engine::ScreenInsets _insets;
  int _context = 0;
  std::string _renderer;
};

}  // namespace app
