// The pure parts of drawing the UI: sprite names, rects in device coordinates, text placement.
#include "platform/render/ui_geometry.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::NdcQuad;
using engine::Rect;
using engine::TextAnchor;
using engine::UiShape;

TEST(UiShapeOf, NamesPickAShapeAndUnknownNamesAPlainRect) {
  struct Case {
    const char* Name;
    UiShape Shape;
  };
  // Names are matched whole and without regard to case: "BUTTON" is a rounded rect, but "handle"
  // does not count as "hand" and falls back to the plain rect.
  for (const Case& c :
       {Case{"", UiShape::Rect}, Case{"rect", UiShape::Rect}, Case{"rounded", UiShape::RoundedRect},
        Case{"Panel", UiShape::RoundedRect}, Case{"BUTTON", UiShape::RoundedRect},
        Case{"circle", UiShape::Circle}, Case{"coin", UiShape::Circle}, Case{"hand", UiShape::Hand},
        Case{"Finger", UiShape::Hand}, Case{"no such sprite", UiShape::Rect},
        Case{"handle", UiShape::Rect}}) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(engine::UiShapeOf(c.Name), c.Shape);
  }
}

void ExpectQuad(const NdcQuad& q, const NdcQuad& expected) {
  EXPECT_NEAR(q.X0, expected.X0, 1e-5f);
  EXPECT_NEAR(q.Y0, expected.Y0, 1e-5f);
  EXPECT_NEAR(q.X1, expected.X1, 1e-5f);
  EXPECT_NEAR(q.Y1, expected.Y1, 1e-5f);
}

// Each axis maps 0..size onto -1..1, with y pointing up on both sides: 2 * pixel / size - 1. The
// top strip starts at 2 * 1728 / 1920 - 1 = 0.8 and ends at 1728 + 192 = 1920, which gives 1.
TEST(UiToNdc, PixelRectsMapOntoTheLayout) {
  struct Case {
    const char* Name;
    Rect Pixels;
    float Width, Height;
    NdcQuad Expected;
  };
  // A negative size reaches left and down from the origin: x runs from 540 - 270 = 270 to 540,
  // which becomes -0.5 to 0, so X0 stays the smaller edge. A layout without width cannot be
  // divided by and gives a quad of zeros.
  for (const Case& c : {
           Case{"full screen", {0, 0, 1080, 1920}, 1080, 1920, {-1, -1, 1, 1}},
           Case{"top strip", {0, 1728, 1080, 192}, 1080, 1920, {-1, 0.8f, 1, 1}},
           Case{"centre square", {270, 720, 540, 480}, 1080, 1920, {-0.5f, -0.25f, 0.5f, 0.25f}},
           Case{"negative size is normalized",
                {540, 960, -270, -480},
                1080,
                1920,
                {-0.5f, -0.5f, 0, 0}},
           Case{"other layout", {0, 0, 50, 50}, 100, 200, {-1, -1, 0, -0.5f}},
           Case{"empty layout", {0, 0, 50, 50}, 0, 200, {0, 0, 0, 0}},
       }) {
    SCOPED_TRACE(c.Name);
    ExpectQuad(engine::ToNdc(c.Pixels, c.Width, c.Height), c.Expected);
  }
}

TEST(UiIsDrawable, BrokenOrInvisibleItemsAreSkipped) {
  // NaN compares false with every number, so a test such as alpha <= 0 lets it through. That is
  // why rect, color and font size each have a case for it.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  engine::UiDrawItem image;
  image.ScreenRect = {10, 10, 100, 50};
  image.ItemColor = {1, 1, 1, 1};
  // Starts from the valid image, so each case below spoils one field of an item that would
  // otherwise be drawn.
  engine::UiDrawItem text = image;
  text.Kind = engine::UiDrawKind::Text;
  text.Text = "Hi";
  text.FontSize = 40;
  struct Case {
    const char* Name;
    engine::UiDrawItem Item;
    bool Drawable;
  };
  // Takes the item by value: the change works on a copy, and the shared image and text stay valid
  // for the later cases.
  auto with = [](engine::UiDrawItem item, auto change) {
    change(item);
    return item;
  };
  // An image fills its rect and needs an area, though a negative height still counts as one. A
  // text only uses its rect to place its lines, so it shows even when the rect is empty.
  for (const Case& c : {
           Case{"image", image, true},
           Case{"text", text, true},
           Case{"image with no area", with(image, [](auto& i) { i.ScreenRect.Width = 0; }), false},
           Case{"flipped image", with(image, [](auto& i) { i.ScreenRect.Height = -50; }), true},
           Case{"text with no area still shows", with(text, [](auto& i) { i.ScreenRect = {}; }),
                true},
           Case{"transparent", with(image, [](auto& i) { i.ItemColor.a = 0; }), false},
           Case{"nan rect", with(image, [nan](auto& i) { i.ScreenRect.X = nan; }), false},
           Case{"nan colour", with(image, [nan](auto& i) { i.ItemColor.g = nan; }), false},
           Case{"empty text", with(text, [](auto& i) { i.Text.clear(); }), false},
           Case{"zero font", with(text, [](auto& i) { i.FontSize = 0; }), false},
           Case{"nan font", with(text, [nan](auto& i) { i.FontSize = nan; }), false},
       }) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(engine::IsDrawable(c.Item), c.Drawable);
  }
}

// Half the font size per character: "ab" at 40 px is 40 wide, "cdef" 80.
float FakeMeasure(std::string_view line, float fontSize) {
  // Depends on the number of characters alone, so the expected positions need no font and can be
  // worked out by hand.
  return static_cast<float>(line.size()) * fontSize * 0.5f;
}

// The tops are the upper edges of the lines with y pointing up, so the second line always lies one
// font size, 40, below the first.
struct LayoutCase {
  const char* Name;
  TextAnchor Alignment;
  float FirstX, FirstTop;    // line "ab" (40 wide)
  float SecondX, SecondTop;  // line "cdef" (80 wide)
};

class UiTextLayout : public ::testing::TestWithParam<LayoutCase> {};

// The rect spans x 100..500, y 200..500; two lines of 40 px make an 80 px block.
TEST_P(UiTextLayout, LinesArePlacedByTheAlignment) {
  const LayoutCase c = GetParam();
  std::vector<engine::TextLine> lines;
  engine::LayoutText("ab\ncdef", {100, 200, 400, 300}, c.Alignment, 40, FakeMeasure, lines);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Text, "ab");
  EXPECT_EQ(lines[1].Text, "cdef");
  EXPECT_FLOAT_EQ(lines[0].Width, 40);
  EXPECT_FLOAT_EQ(lines[0].TopLeft.x, c.FirstX);
  EXPECT_FLOAT_EQ(lines[0].TopLeft.y, c.FirstTop);
  EXPECT_FLOAT_EQ(lines[1].TopLeft.x, c.SecondX);
  EXPECT_FLOAT_EQ(lines[1].TopLeft.y, c.SecondTop);
}

// Centred on x = 300, "ab" starts at 300 - 20 = 280 and "cdef" at 300 - 40 = 260; on the right
// they start at 500 - 40 = 460 and 500 - 80 = 420. The 80 px block has its top at 500, at 350 + 40
// = 390 in the middle, or at 200 + 80 = 280 at the bottom. A value outside the enum is treated as
// the middle centre.
INSTANTIATE_TEST_SUITE_P(
    Anchors, UiTextLayout,
    ::testing::Values(LayoutCase{"UpperLeft", TextAnchor::UpperLeft, 100, 500, 100, 460},
                      LayoutCase{"UpperCenter", TextAnchor::UpperCenter, 280, 500, 260, 460},
                      LayoutCase{"UpperRight", TextAnchor::UpperRight, 460, 500, 420, 460},
                      LayoutCase{"MiddleLeft", TextAnchor::MiddleLeft, 100, 390, 100, 350},
                      LayoutCase{"MiddleCenter", TextAnchor::MiddleCenter, 280, 390, 260, 350},
                      LayoutCase{"MiddleRight", TextAnchor::MiddleRight, 460, 390, 420, 350},
                      LayoutCase{"LowerLeft", TextAnchor::LowerLeft, 100, 280, 100, 240},
                      LayoutCase{"LowerCenter", TextAnchor::LowerCenter, 280, 280, 260, 240},
                      LayoutCase{"LowerRight", TextAnchor::LowerRight, 460, 280, 420, 240},
                      LayoutCase{"OutOfRangeIsCentred", static_cast<TextAnchor>(42), 280, 390, 260,
                                 350}),
    [](const auto& param) { return std::string(param.param.Name); });

TEST(UiTextLayoutEdges, EmptyLinesKeepTheirPlaceAndBadSizesGiveNothing) {
  std::vector<engine::TextLine> lines;
  // A final newline opens one more empty line, hence four lines. The empty second line still takes
  // its 10 px, so "b" has its top at 100 - 2 * 10 = 80.
  engine::LayoutText("a\n\nb\n", {0, 0, 100, 100}, TextAnchor::UpperLeft, 10, FakeMeasure, lines);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1].Text, "");
  EXPECT_FLOAT_EQ(lines[2].TopLeft.y, 80);
  EXPECT_EQ(lines[3].Text, "");
  // The vector still holds the four lines from above, so finding it empty also shows that a
  // refused size clears the output.
  for (float size : {0.0f, -5.0f, std::numeric_limits<float>::infinity()}) {
    engine::LayoutText("a", {0, 0, 100, 100}, TextAnchor::UpperLeft, size, FakeMeasure, lines);
    EXPECT_TRUE(lines.empty()) << size;
  }
}

TEST(UiTextLayoutEdges, AFlippedRectIsNormalized) {
  std::vector<engine::TextLine> lines;
  // Spans x 100..500 and y 200..500, the same area as in the table above, so "ab" lands where
  // UpperRight puts it there.
  engine::LayoutText("ab", {500, 500, -400, -300}, TextAnchor::UpperRight, 40, FakeMeasure, lines);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_FLOAT_EQ(lines[0].TopLeft.x, 460);
  EXPECT_FLOAT_EQ(lines[0].TopLeft.y, 500);
}

}  // namespace
