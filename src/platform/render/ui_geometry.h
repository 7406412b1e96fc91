#pragma once
// The pure geometry of drawing UI items (ui_draw_item.h), for whichever front-end draws them:
// what a sprite name means, where an item's rect lands in normalized device coordinates, and
// where each line of a text goes. Screen pixels have their origin at the bottom-left, y up.
//
// Sprite names (case-insensitive); any other name draws a plain rectangle:
//   "", "rect", "square", "white"               plain rectangle
//   "rounded", "roundedrect", "panel", "button" rectangle with rounded corners
//   "circle", "dot", "coin", "knob"             ellipse inscribed in the rect
//   "hand", "finger", "tap"                     a pointing hand (click hints)
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_draw_item.h"

namespace engine {

enum class UiShape : int { Rect = 0, RoundedRect = 1, Circle = 2, Hand = 3 };

UiShape UiShapeOf(std::string_view sprite);
// Whether a sprite name is one the renderer knows (empty counts: a plain rectangle). Unknown
// names draw as plain rectangles, so a typo is only seen by whoever looks for it.
bool IsKnownSprite(std::string_view sprite);

struct NdcQuad {
  float X0 = 0, Y0 = 0;  // bottom-left, -1..1 across the layout
  float X1 = 0, Y1 = 0;  // top-right
};
// The rect (normalized first) in a layout of the given pixel size; an empty quad at the origin
// when the layout has no area.
NdcQuad ToNdc(const Rect& pixels, float layoutWidth, float layoutHeight);

// Whether an item can be drawn at all: finite rect with area, finite colour, visible alpha;
// texts also need a positive, finite font size and some text.
bool IsDrawable(const UiDrawItem& item);

struct TextLine {
  std::string_view Text;  // a view into the laid-out string
  Vector2 TopLeft;        // pixels, y up: the top of the line's ascent
  float Width = 0;        // pixels, as measured
};
// Width in pixels of a line at a font size.
using TextMeasure = std::function<float(std::string_view line, float fontSize)>;
// Splits `text` at '\n' and places the lines in `rect` by `alignment`, `fontSize` pixels apart
// (a line of the font is exactly that tall). The block may overflow the rect; it is not clipped.
// Clears `out` first; nothing for a font size that is not positive.
void LayoutText(std::string_view text, const Rect& rect, TextAnchor alignment, float fontSize,
                const TextMeasure& measure, std::vector<TextLine>& out);

}  // namespace engine
