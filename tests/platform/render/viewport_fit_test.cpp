#include "platform/render/viewport_fit.h"

#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace {

using engine::ViewportFit;

ViewportFit Fit(int w, int h) {
  ViewportFit f;
  f.WindowWidth = w;
  f.WindowHeight = h;
  return f;
}

TEST(ViewportFit, WindowPointsBecomeScreenPixelsWithYUp) {
  struct Case {
    const char* Name;
    int WindowW, WindowH;
    float X, Y;              // window point, y down
    float ScreenX, ScreenY;  // expected, y up
  };
  // A 1920 x 1080 window scales the layout by 1080 / 1920 = 0.5625, so it is 607.5 wide and starts
  // at 960 - 303.75 = 656.25. In a 1080 x 2920 window each bar is (2920 - 1920) / 2 = 500 high.
  const Case cases[] = {
      {"same size, top-left", 1080, 1920, 0, 0, 0, 1920},
      {"same size, bottom-right", 1080, 1920, 1080, 1920, 1080, 0},
      {"same size, centre", 1080, 1920, 540, 960, 540, 960},
      {"half size, centre", 540, 960, 270, 480, 540, 960},
      {"half size, a quarter in", 540, 960, 135, 240, 270, 1440},
      {"landscape: bars left and right, centre", 1920, 1080, 960, 540, 540, 960},
      {"landscape: left edge of the layout", 1920, 1080, 960 - 303.75f, 0, 0, 1920},
      {"tall: bars top and bottom, layout top", 1080, 2920, 0, 500, 0, 1920},
      {"tall: layout bottom", 1080, 2920, 1080, 2420, 1080, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto p = Fit(c.WindowW, c.WindowH).WindowToScreen(c.X, c.Y);
    EXPECT_NEAR(p.x, c.ScreenX, 0.01f);
    EXPECT_NEAR(p.y, c.ScreenY, 0.01f);
  }
}

TEST(ViewportFit, PointsOnTheBarsClampToTheLayoutEdge) {
  ViewportFit f = Fit(1920, 1080);  // layout 607.5 wide, centred
  auto left = f.WindowToScreen(10, 540);
  auto right = f.WindowToScreen(1910, 540);
  EXPECT_FLOAT_EQ(left.x, 0);
  EXPECT_FLOAT_EQ(right.x, 1080);
  // The layout ends at 500 + 1920 = 2420, so 2900 lies on the lower bar.
  auto below = Fit(1080, 2920).WindowToScreen(540, 2900);
  EXPECT_FLOAT_EQ(below.y, 0);
}

TEST(ViewportFit, TouchPositionsAreFractionsOfTheWindow) {
  // The touch is at (135, 720) in the window; the scale of 2 makes that (270, 1440), and turning y
  // over gives 1920 - 1440 = 480.
  auto p = Fit(540, 960).TouchToScreen(0.25f, 0.75f);
  EXPECT_NEAR(p.x, 270, 0.01f);
  EXPECT_NEAR(p.y, 480, 0.01f);
}

TEST(ViewportFit, AnEmptyWindowMapsToTheOrigin) {
  auto p = Fit(0, 0).WindowToScreen(10, 10);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
  EXPECT_EQ(Fit(0, 0).Viewport(0, 0).Width, 0);
}

TEST(ViewportFit, TheViewportIsCentredAndKeepsTheAspect) {
  struct Case {
    int DrawW, DrawH;
    int X, Y, W, H;
  };
  // Whole pixels are rounded to the nearest: 607.5 becomes 608 and 656.25 becomes 656.
  const Case cases[] = {
      {1080, 1920, 0, 0, 1080, 1920},
      {2160, 3840, 0, 0, 2160, 3840},  // a HiDPI drawable twice the window
      {1920, 1080, 656, 0, 608, 1080},
      {1080, 2920, 0, 500, 1080, 1920},
  };
  for (const Case& c : cases) {
    auto r = Fit(1080, 1920).Viewport(c.DrawW, c.DrawH);
    EXPECT_EQ(r.X, c.X) << c.DrawW << "x" << c.DrawH;
    EXPECT_EQ(r.Y, c.Y) << c.DrawW << "x" << c.DrawH;
    EXPECT_EQ(r.Width, c.W) << c.DrawW << "x" << c.DrawH;
    EXPECT_EQ(r.Height, c.H) << c.DrawW << "x" << c.DrawH;
  }
}

TEST(ViewportFit, TheWindowFitsTheScreenButNeverGrowsPastTheLayout) {
  struct Case {
    int AvailW, AvailH, W, H;
  };
  // Fractions are dropped here, unlike in the viewport: 607.5 becomes 607, and 500 * 1920 / 1080 =
  // 888.9 becomes 888.
  const Case cases[] = {
      {1920, 1080, 607, 1080},   // a landscape desktop: height decides
      {1080, 1920, 1080, 1920},  // exactly the layout
      {4000, 4000, 1080, 1920},  // room to spare: not larger than the layout
      {500, 4000, 500, 888},     // a narrow screen: width decides
      {0, 0, 1080, 1920},        // unknown screen: the layout's size
  };
  for (const Case& c : cases) {
    int w = 0, h = 0;
    ViewportFit::FitWindow(1080, 1920, c.AvailW, c.AvailH, w, h);
    EXPECT_EQ(w, c.W) << c.AvailW << "x" << c.AvailH;
    EXPECT_EQ(h, c.H) << c.AvailW << "x" << c.AvailH;
  }
}

}  // namespace

namespace {

// Full-bleed: the layout takes the window's shape from the reference, never smaller than it.
TEST(ViewportFit, AFilledWindowGetsALayoutOfItsOwnShape) {
  struct Case {
    const char* Name;
    int WindowW, WindowH;
    int LayoutW, LayoutH;
  };
  const Case cases[] = {
      {"the reference", 1080, 1920, 1080, 1920},
      {"the reference, smaller", 540, 960, 1080, 1920},
      {"9:21 phone", 1080, 2520, 1080, 2520},
      {"390x844 phone", 390, 844, 1080, 2337},
      {"3:4 tablet", 1536, 2048, 1440, 1920},
      {"16:9 window", 1920, 1080, 3413, 1920},
      {"phone held sideways", 844, 390, 4155, 1920},
      {"a window a pixel off the reference", 577, 1026, 1080, 1920},
      {"minimised", 0, 0, 1080, 1920},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ViewportFit f = Fit(c.WindowW, c.WindowH);
    f.FillWindow(1080, 1920);
    EXPECT_EQ(f.LayoutWidth, c.LayoutW);
    EXPECT_EQ(f.LayoutHeight, c.LayoutH);
  }
}

TEST(ViewportFit, AFilledWindowHasNoBarsAndItsCornersAreTheLayoutsCorners) {
  for (auto [w, h] : {std::pair{1080, 2520}, {1536, 2048}, {1920, 1080}, {577, 1026}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    ViewportFit f = Fit(w, h);
    f.FillWindow(1080, 1920);
    for (int scale : {1, 2}) {  // HiDPI drawables too
      const engine::ViewportRect r = f.Viewport(w * scale, h * scale);
      EXPECT_EQ(r.X, 0);
      EXPECT_EQ(r.Y, 0);
      EXPECT_EQ(r.Width, w * scale);
      EXPECT_EQ(r.Height, h * scale);
    }
    const auto topLeft = f.WindowToScreen(0, 0);
    const auto bottomRight = f.WindowToScreen(static_cast<float>(w), static_cast<float>(h));
    const auto middle = f.WindowToScreen(w * 0.5f, h * 0.5f);
    EXPECT_FLOAT_EQ(topLeft.x, 0);
    EXPECT_FLOAT_EQ(topLeft.y, static_cast<float>(f.LayoutHeight));
    EXPECT_FLOAT_EQ(bottomRight.x, static_cast<float>(f.LayoutWidth));
    EXPECT_FLOAT_EQ(bottomRight.y, 0);
    EXPECT_NEAR(middle.x, f.LayoutWidth * 0.5f, 1e-3f);
    EXPECT_NEAR(middle.y, f.LayoutHeight * 0.5f, 1e-3f);
  }
}

}  // namespace
