#include "platform/render/viewport_fit.h"

#include <algorithm>
#include <cmath>

namespace engine {

float ViewportFit::Scale() const {
  if (WindowWidth <= 0 || WindowHeight <= 0 || LayoutWidth <= 0 || LayoutHeight <= 0) {
    return 0.0f;
  }
  return std::min(static_cast<float>(WindowWidth) / static_cast<float>(LayoutWidth),
                  static_cast<float>(WindowHeight) / static_cast<float>(LayoutHeight));
}

void ViewportFit::LayoutFor(int referenceWidth, int referenceHeight, int windowWidth,
                            int windowHeight, int& width, int& height) {
  width = std::max(1, referenceWidth);
  height = std::max(1, referenceHeight);
  if (windowWidth <= 0 || windowHeight <= 0) {
    return;  // a minimised window keeps the reference
  }
  // Integer cross-multiplication decides the side exactly; a window of the reference's shape
  // gets the reference itself.
  const long long wide = static_cast<long long>(windowWidth) * height;
  const long long tall = static_cast<long long>(windowHeight) * width;
  if (wide >= tall) {
    width = std::max(width, static_cast<int>(std::lround(static_cast<double>(height) * windowWidth /
                                                         windowHeight)));
  } else {
    height = std::max(height, static_cast<int>(std::lround(static_cast<double>(width) *
                                                           windowHeight / windowWidth)));
  }
}

void ViewportFit::FillWindow(int referenceWidth, int referenceHeight) {
  LayoutFor(referenceWidth, referenceHeight, WindowWidth, WindowHeight, LayoutWidth, LayoutHeight);
  Fill = true;
}

ViewportRect ViewportFit::Viewport(int drawableWidth, int drawableHeight) const {
  if (drawableWidth <= 0 || drawableHeight <= 0 || LayoutWidth <= 0 || LayoutHeight <= 0) {
    return {};
  }
  if (Fill) {
    return {0, 0, drawableWidth, drawableHeight};
  }
  float s = std::min(static_cast<float>(drawableWidth) / static_cast<float>(LayoutWidth),
                     static_cast<float>(drawableHeight) / static_cast<float>(LayoutHeight));
  ViewportRect r;
  r.Width = std::max(1, static_cast<int>(std::lround(static_cast<float>(LayoutWidth) * s)));
  r.Height = std::max(1, static_cast<int>(std::lround(static_cast<float>(LayoutHeight) * s)));
  r.X = (drawableWidth - r.Width) / 2;
  r.Y = (drawableHeight - r.Height) / 2;
  return r;
}

ViewportFit::Point ViewportFit::WindowToScreen(float windowX, float windowY) const {
  float s = Scale();
  if (s <= 0.0f) {
    return {};
  }
  if (Fill) {  // each axis by its own scale: the layout's rounding leaves no gap at an edge
    const float sx = static_cast<float>(LayoutWidth) / static_cast<float>(WindowWidth);
    const float sy = static_cast<float>(LayoutHeight) / static_cast<float>(WindowHeight);
    Point p;
    p.x = std::clamp(windowX * sx, 0.0f, static_cast<float>(LayoutWidth));
    p.y = std::clamp(static_cast<float>(LayoutHeight) - windowY * sy, 0.0f,
                     static_cast<float>(LayoutHeight));
    return p;
  }
  float offsetX = (static_cast<float>(WindowWidth) - static_cast<float>(LayoutWidth) * s) * 0.5f;
  float offsetY = (static_cast<float>(WindowHeight) - static_cast<float>(LayoutHeight) * s) * 0.5f;
  float x = (windowX - offsetX) / s;
  float yDown = (windowY - offsetY) / s;
  Point p;
  p.x = std::clamp(x, 0.0f, static_cast<float>(LayoutWidth));
  p.y =
      std::clamp(static_cast<float>(LayoutHeight) - yDown, 0.0f, static_cast<float>(LayoutHeight));
  return p;
}

ViewportFit::Point ViewportFit::TouchToScreen(float normalizedX, float normalizedY) const {
  return WindowToScreen(normalizedX * static_cast<float>(WindowWidth),
                        normalizedY * static_cast<float>(WindowHeight));
}

void ViewportFit::FitWindow(int layoutWidth, int layoutHeight, int availableWidth,
                            int availableHeight, int& width, int& height) {
  float s = 1.0f;
  if (availableWidth > 0 && availableHeight > 0) {
    s = std::min({1.0f, static_cast<float>(availableWidth) / static_cast<float>(layoutWidth),
                  static_cast<float>(availableHeight) / static_cast<float>(layoutHeight)});
  }
  // Truncated, not rounded up, to stay within the space: 1000x900 gives a scale of 0.46875 and a
  // window of 506x900.
  width = std::max(1, static_cast<int>(static_cast<float>(layoutWidth) * s));
  height = std::max(1, static_cast<int>(static_cast<float>(layoutHeight) * s));
}

}  // namespace engine
