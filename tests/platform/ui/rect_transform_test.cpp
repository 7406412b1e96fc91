// Rectangles from anchors, pivots, sizes and scales, and how a rect transform and its scene
// object's transform stay in step.
#include <ostream>
#include <string>

#include "ui_fixture.h"

namespace ui_test {
namespace {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

struct SingleCase {
  std::string Name;
  RectSetup Setup;
  // Held as lower left corner, then width and height, with y growing upwards.
  Rect Expected;  // pixels on the 1080x1920 screen
};
void PrintTo(const SingleCase& c, std::ostream* os) { *os << c.Name; }

class SingleRectTest : public UiTest, public ::testing::WithParamInterface<SingleCase> {};

TEST_P(SingleRectTest, ScreenRectUnderTheCanvas) {
  engine::Canvas& canvas = MakeCanvas();
  engine::RectTransform& rect = AddRect(canvas, "Element", GetParam().Setup);
  // Read straight after the setters, before any frame, so the rect has to be worked out on demand.
  ExpectRect(rect.ScreenRect(), GetParam().Expected);
  StepFrames(1);  // the per-frame layout keeps it
  ExpectRect(rect.ScreenRect(), GetParam().Expected);
}

// Size is the anchor span plus the size delta, and the pivot sits at the matching point of that
// span plus the position. StretchWithMargins gives 1080 - 40 = 1040 wide, centred, so x is 20.
// PartialStretchPivotRight spans 270 to 810 with its pivot on the right edge, so x is 270.
// SqueezedPastZero has a width of -50 from x 100 and is reported as x 50 with width 50: a negative
// size is turned into a positive one.
INSTANTIATE_TEST_SUITE_P(
    Anchors, SingleRectTest,
    ::testing::Values(
        SingleCase{"CentredDefault", {}, {490, 910, 100, 100}},
        SingleCase{
            "BottomLeftCorner", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 50}}, {10, 20, 200, 50}},
        SingleCase{"TopRightCornerInset",
                   {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 40}},
                   {970, 1870, 100, 40}},
        SingleCase{"TopLeftPivotAtCentre",
                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 100}},
                   {540, 860, 100, 100}},
        SingleCase{
            "FullStretch", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {0, 0, 1080, 1920}},
        SingleCase{"StretchWithMargins",
                   {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}},
                   {20, 50, 1040, 1820}},
        SingleCase{"TopBar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}}, {0, 1720, 1080, 200}},
        SingleCase{"LowerHalfFromCorner",
                   {{0, 0}, {1, 0.5f}, {0, 0}, {10, 10}, {-20, 0}},
                   {10, 10, 1060, 960}},
        SingleCase{"PartialStretchPivotRight",
                   {{0.25f, 0}, {0.75f, 0}, {1, 0}, {0, 100}, {0, 50}},
                   {270, 100, 540, 50}},
        SingleCase{"SqueezedPastZero",
                   {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {-50, -20}},
                   {50, 80, 50, 20}}),
    [](const ::testing::TestParamInfo<SingleCase>& param) { return param.param.Name; });

struct NestedCase {
  std::string Name;
  RectSetup Parent;
  // Local scale of the parent, applied about the parent's own pivot.
  Vector3 ParentScale;
  RectSetup Child;
  Rect Expected;
};
void PrintTo(const NestedCase& c, std::ostream* os) { *os << c.Name; }

class NestedRectTest : public UiTest, public ::testing::WithParamInterface<NestedCase> {};

TEST_P(NestedRectTest, ChildInsideItsParent) {
  engine::Canvas& canvas = MakeCanvas();
  engine::RectTransform& parent = AddRect(canvas, "Panel", GetParam().Parent);
  // The scale is in place before the child is created, so the child is laid out under an already
  // scaled parent.
  parent.GetTransform().SetLocalScale(GetParam().ParentScale);
  engine::RectTransform& child = AddRect(parent, "Child", GetParam().Child);
  ExpectRect(child.ScreenRect(), GetParam().Expected);
}

// The pivot is at (540 + 100, 960), and half of 400x300 is taken off to reach the corner.
const RectSetup kPanel{
    {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {400, 300}};  // (440, 810, 400, 300)

// HalfScaledPanel shrinks about the pivot at (640, 960): the child's corner is (-190, -140) from
// there, which halves to (-95, -70) and gives (545, 890). MirroredPanel turns -190 into +190, so
// that corner lands at x 830 and the child extends left to 780. The reported rect still has a
// positive width.
INSTANTIATE_TEST_SUITE_P(
    Nesting, NestedRectTest,
    ::testing::Values(NestedCase{"CornerOfPanel",
                                 kPanel,
                                 {1, 1, 1},
                                 {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50}},
                                 {450, 820, 50, 50}},
                      NestedCase{"StretchedInsidePanel",
                                 kPanel,
                                 {1, 1, 1},
                                 {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}},
                                 {450, 820, 380, 280}},
                      NestedCase{"TopRightOfCornerPanel",
                                 {{0, 0}, {0, 0}, {0, 0}, {100, 200}, {400, 300}},
                                 {1, 1, 1},
                                 {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50}},
                                 {450, 450, 50, 50}},
                      NestedCase{"BottomOfTopBar",
                                 {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-80, 300}},
                                 {1, 1, 1},
                                 {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 20}, {200, 100}},
                                 {440, 1640, 200, 100}},
                      NestedCase{"HalfScaledPanel",
                                 kPanel,
                                 {0.5f, 0.5f, 1},
                                 {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50}},
                                 {545, 890, 25, 25}},
                      NestedCase{"MirroredPanel",
                                 kPanel,
                                 {-1, 1, 1},
                                 {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50}},
                                 {780, 820, 50, 50}}),
    [](const ::testing::TestParamInfo<NestedCase>& param) { return param.param.Name; });

// With a central pivot the width grows both ways from x 540, to 440 and 640. With the pivot in the
// corner, (10, 20) stays put and only the far edges move in.
TEST_F(UiTest, OwnLocalScaleScalesAboutThePivot) {
  engine::Canvas& canvas = MakeCanvas();
  engine::RectTransform& centred = AddRect(canvas, "Centred");
  centred.GetTransform().SetLocalScale({2, 1, 1});
  ExpectRect(centred.ScreenRect(), {440, 910, 200, 100});
  engine::RectTransform& corner =
      AddRect(canvas, "Corner", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 50}});
  corner.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  ExpectRect(corner.ScreenRect(), {10, 20, 100, 25});
}

TEST_F(UiTest, CanvasScaleFitsTheReferenceIntoTheScreen) {
  GetEngine().GetScreen() = {540, 960, {}};
  engine::Canvas& canvas = MakeCanvas();
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f);
  engine::RectTransform& rect =
      AddRect(canvas, "Corner", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 40}});
  ExpectRect(rect.ScreenRect(), {485, 935, 50, 20});
}

TEST_F(UiTest, ATallerScreenMovesTopAnchoredElementsUpAtTheNextFrame) {
  engine::Canvas& canvas = MakeCanvas();
  engine::RectTransform& rect =
      AddRect(canvas, "Corner", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 40}});
  GetEngine().GetScreen() = {1080, 2400, {}};
  StepFrames(1);
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
  ExpectRect(rect.ScreenRect(), {970, 2350, 100, 40});
}

// A phone's notch and home bar: a canvas that fits the safe area keeps its edge-anchored
// children inside it (in pixels, whatever the canvas's scale), a stretched child spans exactly
// the safe area, a canvas that does not ask keeps the whole screen, and the layout follows a
// change of the insets.
TEST_F(UiTest, ACanvasThatFitsTheSafeAreaKeepsItsChildrenInsideIt) {
  struct Case {
    const char* Name;
    engine::Screen Screen;
    engine::Rect Safe;  // expected, in pixels
  };
  const Case cases[] = {
      {"no insets", {1080, 2520, {}}, {0, 0, 1080, 2520}},
      {"notch and home bar", {1080, 2520, {0, 132, 0, 102}}, {0, 102, 1080, 2286}},
      {"landscape, notch at the left", {3413, 1920, {120, 0, 40, 60}}, {120, 60, 3253, 1860}},
      {"twice the pixels", {2160, 3840, {10, 200, 30, 100}}, {10, 100, 2120, 3540}},
      {"insets past the middle stop there", {1080, 1920, {900, 0, 900, 0}}, {540, 0, 0, 1920}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    GetEngine().GetScreen() = c.Screen;
    engine::Canvas& hud = MakeCanvas("Hud");
    hud.FitSafeArea = true;
    engine::RectTransform& coins =
        AddRect(hud, "Coins", {{1, 1}, {1, 1}, {1, 1}, {-40, -50}, {300, 110}});
    engine::RectTransform& all = AddRect(hud, "All", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}});
    engine::Canvas& backdrop = MakeCanvas("Backdrop");
    engine::RectTransform& cover =
        AddRect(backdrop, "Cover", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}});
    StepFrames(1);
    ExpectRect(all.ScreenRect(), c.Safe, 0.01f);
    const float scale = hud.ScaleFactor();
    const engine::Rect r = coins.ScreenRect();
    EXPECT_NEAR(r.X + r.Width, c.Safe.X + c.Safe.Width - 40 * scale, 0.01f);
    EXPECT_NEAR(r.Y + r.Height, c.Safe.Y + c.Safe.Height - 50 * scale, 0.01f);
    ExpectRect(cover.ScreenRect(),
               {0, 0, static_cast<float>(c.Screen.Width), static_cast<float>(c.Screen.Height)},
               0.01f);
    engine::Engine::Destroy(&hud.GetSceneObject());
    engine::Engine::Destroy(&backdrop.GetSceneObject());
    StepFrames(1);
  }
}

TEST_F(UiTest, TheSafeAreaLayoutFollowsTheInsetsAtTheNextFrame) {
  GetEngine().GetScreen() = {1080, 2520, {}};
  engine::Canvas& hud = MakeCanvas("Hud");
  hud.FitSafeArea = true;
  engine::RectTransform& level =
      AddRect(hud, "Level", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -50}, {520, 110}});
  StepFrames(1);
  EXPECT_NEAR(level.ScreenRect().Y + level.ScreenRect().Height, 2470, 0.01f);
  GetEngine().GetScreen().SafeInsets.Top = 140;  // the page learnt of the notch
  StepFrames(1);
  EXPECT_NEAR(level.ScreenRect().Y + level.ScreenRect().Height, 2330, 0.01f);
}

// Position is where the pivot lies, here the middle of the rect and not its corner. With both
// anchors at the lower left and a scale of 1, the anchored position and the screen pixel are the
// same numbers.
TEST_F(UiTest, UiWorldPositionsAreScreenPixels) {
  engine::Canvas& canvas = MakeCanvas();
  engine::RectTransform& rect =
      AddRect(canvas, "Dot", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {10, 10}});
  rect.SetAnchoredPosition({100, 200});
  Vector3 p = rect.GetTransform().Position();
  EXPECT_FLOAT_EQ(p.x, 100);
  EXPECT_FLOAT_EQ(p.y, 200);
  EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 100);
}

TEST_F(UiTest, ADirectTransformWriteBecomesTheAnchoredPosition) {
  engine::Canvas& canvas = MakeCanvas();
  engine::RectTransform& hand =
      AddRect(canvas, "Hand", {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-50, -50}, {80, 80}});
  hand.GetTransform().SetPosition({300, 400, 7});  // a screen point with its depth
  // The anchor is the screen's top right corner, so (300, 400) reads back as (-780, -1520).
  EXPECT_NEAR(hand.AnchoredPosition().x, 300 - 1080, 1e-3);
  EXPECT_NEAR(hand.AnchoredPosition().y, 400 - 1920, 1e-3);
  // Layout runs again in these frames and must not put back the old (-50, -50). It also has to
  // leave z alone, since anchors only determine x and y.
  StepFrames(2);
  Vector3 p = hand.GetTransform().Position();
  EXPECT_FLOAT_EQ(p.x, 300);
  EXPECT_FLOAT_EQ(p.y, 400);
  EXPECT_FLOAT_EQ(p.z, 7);
  ExpectRect(hand.ScreenRect(), {260, 360, 80, 80});
}

TEST_F(UiTest, ResizingAParentCarriesItsStretchedAndAnchoredChildren) {
  engine::Canvas& canvas = MakeCanvas();
  engine::RectTransform& bar =
      AddRect(canvas, "Bar", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {600, 40}});
  engine::RectTransform& fill =
      AddRect(bar, "Fill", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  engine::RectTransform& end =
      AddRect(bar, "End", {{1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}});
  EXPECT_FLOAT_EQ(bar.GetRect().XMax() - bar.GetRect().XMin(), 600);
  // Only the width changes; the height is passed back as it was. The bar now ends at x 400, so
  // End, 10 wide and centred on that edge, starts at 395. No frame is run before the children are
  // read.
  bar.SetSizeDelta({300, bar.SizeDelta().y});
  ExpectRect(fill.ScreenRect(), {100, 100, 300, 40});
  ExpectRect(end.ScreenRect(), {395, 115, 10, 10});
}

// The anchor is the middle of the bottom edge, (540, 0), so the pivot lands at (420, 300). A
// central pivot takes 25 off each way; a pivot in the corner makes that point the corner itself.
TEST_F(UiTest, AnchoredPositionIsRelativeToTheAnchorsPivotPoint) {
  engine::Canvas& canvas = MakeCanvas();
  engine::RectTransform& rect =
      AddRect(canvas, "Hint", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {50, 50}});
  rect.SetAnchoredPosition({-120, 300});
  ExpectRect(rect.ScreenRect(), {395, 275, 50, 50});
  rect.SetPivot({0, 0});  // the anchored position stays; the rect moves about the new pivot
  EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, -120);
  ExpectRect(rect.ScreenRect(), {420, 300, 50, 50});
}

// The parent has no rect, so it counts as an empty one at its origin and the anchors make no
// difference. The pivot is at 100 + 10 = 110, and half of 20 brings the corner back to 100.
TEST_F(UiTest, ARectOutsideAnyCanvasSitsAtItsParentsOrigin) {
  engine::SceneObject& plain = GetScene().CreateObject("Plain");
  plain.SetPosition({100, 100, 0});
  engine::RectTransform& rect =
      AddRect(plain, "Loose", {{0.5f, 0.5f}, {1, 1}, {0.5f, 0.5f}, {10, 10}, {20, 20}});
  ExpectRect(rect.ScreenRect(), {100, 100, 20, 20});
}

// The new rect has its default anchors and size, yet it must report the whole screen because the
// canvas governs it. The child stretches within that area: 1080 - 80 = 1000 wide, 40 from each
// side.
TEST_F(UiTest, TheCanvasObjectsOwnRectCoversTheScreen) {
  engine::Canvas& canvas = MakeCanvas();
  engine::RectTransform& own = canvas.GetSceneObject().AddComponent<engine::RectTransform>();
  ExpectRect(own.ScreenRect(), {0, 0, 1080, 1920});
  engine::RectTransform& child =
      AddRect(canvas, "Child", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -80}});
  ExpectRect(child.ScreenRect(), {40, 40, 1000, 1840});
}

}  // namespace
}  // namespace ui_test

namespace ui_test {
namespace {

// Layout keeps what it found of a rect's parent until the tree changes: a rect moved under
// another parent, or whose parent rect is removed, must lay out against what is there now.
TEST_F(UiTest, ARectFollowsANewParentAndALostParentRect) {
  engine::Canvas& canvas = MakeCanvas();
  engine::RectTransform& small =
      AddRect(canvas, "Small", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}});
  engine::RectTransform& large =
      AddRect(canvas, "Large", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 400}});
  engine::RectTransform& child =
      AddRect(small, "Child", {{1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {10, 10}});
  // This layout runs before the tree changes, so that whatever it keeps about the first parent is
  // already there and would show up if it were used again.
  canvas.Layout();
  const engine::Rect underSmall = child.ScreenRect();
  // With false the child keeps its offset from the anchor and not its place on the screen. Both
  // parents start at the same corner, so moving from the corner at 100 to the one at 400 shifts it
  // by 300.
  child.GetSceneObject().SetParent(&large.GetSceneObject(), false);
  canvas.Layout();
  const engine::Rect underLarge = child.ScreenRect();
  EXPECT_NEAR(underLarge.Min().x - underSmall.Min().x, 300,
              1e-3f);  // at the larger parent's corner now
  EXPECT_NEAR(underLarge.Min().y - underSmall.Min().y, 300, 1e-3f);
  engine::Engine::Destroy(&large);  // the parent keeps its object, loses its rect
  // The frame carries out the destruction, so the layout that follows finds the parent object
  // without its rect.
  StepFrames(1);
  canvas.Layout();
  const engine::Vector3 local = child.GetTransform().LocalPosition();
  EXPECT_NEAR(local.x, 0, 1e-3f);  // against no parent rect: at the parent's origin
  EXPECT_NEAR(local.y, 0, 1e-3f);
}

}  // namespace
}  // namespace ui_test
