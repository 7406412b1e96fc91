/*
 * Turns UI items into what a front-end needs to draw them: a shape for a sprite name, a
 * device-space quad for a pixel rect, and a width and start point for each line of a text. The
 * functions keep no state between calls; both sprite lookups scan one constant name table. Rects
 * go through Normalized() before their edges are read, so the code after that can rely on min and
 * max edges.
 */
#include "platform/render/ui_geometry.h"

#include <array>
#include <cctype>
#include <cmath>
#include <utility>

namespace engine {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The cast matters: std::tolower is undefined for a negative char, which a byte outside ASCII
    // can be.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

bool IsFinite(const Rect& r) {
  return std::isfinite(r.X) && std::isfinite(r.Y) && std::isfinite(r.Width) &&
         std::isfinite(r.Height);
}

bool IsFinite(Color c) {
  return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

// An anchor read from data may be out of range: such a text is centred.
int AnchorIndex(TextAnchor a) {
  const int i = static_cast<int>(a);
  return i >= 0 && i <= static_cast<int>(TextAnchor::LowerRight)
             ? i
             : static_cast<int>(TextAnchor::MiddleCenter);
}
// 0 upper, 1 middle, 2 lower; 0 left, 1 centre, 2 right.
int RowOf(TextAnchor a) { return AnchorIndex(a) / 3; }
// Anchors count along the rows, three to a row: index 5 is row 5 / 3 = 1 and column 5 % 3 = 2, so
// middle right.
int ColumnOf(TextAnchor a) { return AnchorIndex(a) % 3; }

const std::array<std::pair<std::string_view, UiShape>, 11> kSpriteNames{{
    {"rounded", UiShape::RoundedRect},
    {"roundedrect", UiShape::RoundedRect},
    {"panel", UiShape::RoundedRect},
    {"button", UiShape::RoundedRect},
    {"circle", UiShape::Circle},
    {"dot", UiShape::Circle},
    {"coin", UiShape::Circle},
    {"knob", UiShape::Circle},
    {"hand", UiShape::Hand},
    {"finger", UiShape::Hand},
    {"tap", UiShape::Hand},
}};

}  // namespace

bool IsKnownSprite(std::string_view sprite) {
  if (sprite.empty()) {
    return true;
  }
  for (const auto& entry : kSpriteNames) {
    if (EqualsIgnoringCase(sprite, entry.first)) {
      return true;
    }
  }
  return false;
}

// An empty name equals no table entry, so it falls through to the plain rectangle like any
// unmatched name.
UiShape UiShapeOf(std::string_view sprite) {
  for (const auto& [name, shape] : kSpriteNames) {
    if (EqualsIgnoringCase(sprite, name)) {
      return shape;
    }
  }
  return UiShape::Rect;
}

NdcQuad ToNdc(const Rect& pixels, float layoutWidth, float layoutHeight) {
  // Written as !(x > 0) so that a NaN size is refused along with zero and negative ones, before
  // the divisions below.
  if (!(layoutWidth > 0) || !(layoutHeight > 0)) {
    return {};
  }
  const Rect r = pixels.Normalized();
  // Pixel 270 in a layout 1080 wide gives 0.25 * 2 - 1 = -0.5. Y needs no flip, as both spaces
  // have y up.
  auto x = [&](float px) { return px / layoutWidth * 2.0f - 1.0f; };
  auto y = [&](float px) { return px / layoutHeight * 2.0f - 1.0f; };
  return {x(r.XMin()), y(r.YMin()), x(r.XMax()), y(r.YMax())};
}

bool IsDrawable(const UiDrawItem& item) {
  // The finite test has to come with the alpha test: NaN <= 0 is false, so a NaN alpha would
  // otherwise pass as visible.
  if (!IsFinite(item.ScreenRect) || !IsFinite(item.ItemColor) || item.ItemColor.a <= 0) {
    return false;
  }
  const Rect r = item.ScreenRect.Normalized();
  if (item.Kind == UiDrawKind::Text) {
    // A text's rect may be empty: the text is placed at its anchor point and overflows.
    return !item.Text.empty() && std::isfinite(item.FontSize) && item.FontSize > 0;
  }
  return r.Width > 0 && r.Height > 0;
}

void LayoutText(std::string_view text, const Rect& rect, TextAnchor alignment, float fontSize,
                const TextMeasure& measure, std::vector<TextLine>& out) {
  out.clear();
  if (!(fontSize > 0) || !std::isfinite(fontSize)) {
    return;
  }
  // Runs at least once, so an empty text gives one empty line and a text ending in a newline gives
  // an empty last line. Positions are filled in later, because the top of the block depends on the
  // number of lines.
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    out.push_back(
        {text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start),
         {},
         0});
    if (end == std::string_view::npos) {
      break;
    }
    start = end + 1;
  }
  const Rect r = rect.Normalized();
  const float blockHeight = fontSize * static_cast<float>(out.size());
  const int row = RowOf(alignment);
  // Three lines of size 20 centred on y = 100 make a block of 60: its top is 130 and the lines
  // start at 130, 110 and 90.
  const float top = row == 0   ? r.YMax()
                    : row == 1 ? r.Center().y + blockHeight * 0.5f
                               : r.YMin() + blockHeight;
  const int column = ColumnOf(alignment);
  for (std::size_t i = 0; i < out.size(); ++i) {
    TextLine& line = out[i];
    // Without a measure the width is 0, so a centred line starts at the centre and a right-aligned
    // one at the right edge.
    line.Width = measure ? measure(line.Text, fontSize) : 0;
    const float x = column == 0   ? r.XMin()
                    : column == 1 ? r.Center().x - line.Width * 0.5f
                                  : r.XMax() - line.Width;
    line.TopLeft = {x, top - fontSize * static_cast<float>(i)};
  }
}

}  // namespace engine
