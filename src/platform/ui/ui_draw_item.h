#pragma once
// UI drawing as plain data, for a renderer that knows nothing of the UI's internals. Items come
// bottom to top: draw them in order, each one over the ones before, with alpha blending.
//   Image  fill Rect with ItemColor; a non-empty Sprite names the sprite or shape to stretch over
//          Rect (tinted by ItemColor), the renderer's choice of what the names mean
//   Text   the string in the UI font at FontSize pixels, coloured ItemColor, placed inside Rect
//          by Alignment; lines break at '\n' only
#include <cstdint>
#include <string>

#include "platform/core/math.h"
#include "platform/ui/rect.h"

namespace engine {

// Where a text sits in its rect: vertical (Upper, Middle, Lower) then horizontal.
enum class TextAnchor : int {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

enum class UiDrawKind : std::uint8_t { Image, Text };

struct UiDrawItem {
  UiDrawKind Kind = UiDrawKind::Image;
  Rect ScreenRect;     // pixels, origin bottom-left, y up, normalized
  Color ItemColor;     // alpha included; already tinted (buttons)
  std::string Sprite;  // images; empty: a plain rectangle
  std::string Text;    // texts
  float FontSize = 0;  // texts: pixels
  TextAnchor Alignment = TextAnchor::MiddleCenter;
  std::uint64_t SourceId = 0;  // InstanceId of the scene object that drew it
};

}  // namespace engine
