#pragma once
// An axis-aligned rectangle: in a rect transform's own space (canvas units, relative to its
// pivot) or on the screen (pixels, origin bottom-left, y up). Width and height may be negative
// for a rect transform squeezed past zero; Normalized() swaps such edges.
#include "platform/core/math.h"

namespace engine {

struct Rect {
  float X = 0, Y = 0;  // the corner with the smallest coordinates when normalized
  float Width = 0, Height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float width, float height)
      : X(x), Y(y), Width(width), Height(height) {}
  static Rect MinMax(Vector2 min, Vector2 max) {
    return {min.x, min.y, max.x - min.x, max.y - min.y};
  }

  float XMin() const { return X; }
  float YMin() const { return Y; }
  float XMax() const { return X + Width; }
  float YMax() const { return Y + Height; }
  Vector2 Min() const { return {X, Y}; }
  Vector2 Max() const { return {X + Width, Y + Height}; }
  Vector2 Size() const { return {Width, Height}; }
  Vector2 Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }

  Rect Normalized() const {
    Rect r = *this;
    if (r.Width < 0) {
      r.X += r.Width;
      r.Width = -r.Width;
    }
    if (r.Height < 0) {
      r.Y += r.Height;
      r.Height = -r.Height;
    }
    return r;
  }
  // Edges included, so a point on the border of two touching rects hits both.
  bool Contains(Vector2 p) const {
    Rect r = Normalized();
    return p.x >= r.X && p.x <= r.X + r.Width && p.y >= r.Y && p.y <= r.Y + r.Height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
