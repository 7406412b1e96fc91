// What the canvases hand the renderer: items in hierarchy order with their rects and looks.
#include <string>
#include <vector>

#include "platform/ui/ui_draw_collector.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using engine::UiDrawItem;
using engine::UiDrawKind;

// Runs the draw collector over the current scene. The same collector serves repeated calls within
// a test, but each call fills a new vector.
class DrawItemsTest : public UiTest {
 protected:
  std::vector<UiDrawItem> Collect() {
    std::vector<UiDrawItem> items;
    _collector.Collect(GetScene(), items);
    return items;
  }
  // Reduces each item to its kind plus its text or sprite name, so one comparison checks both the
  // content and the order.
  std::vector<std::string> Labels() {
    std::vector<std::string> labels;
    for (const UiDrawItem& item : Collect()) {
      labels.push_back(item.Kind == UiDrawKind::Text ? "text:" + item.Text
                                                     : "image:" + item.Sprite);
    }
    return labels;
  }
  engine::UiDrawCollector _collector;
};

using Labels_ = std::vector<std::string>;

TEST_F(DrawItemsTest, ImagesAndTextsComeInHierarchyOrder) {
  engine::Canvas& canvas = MakeCanvas();
  engine::Image& panel = AddImage(canvas, "Panel", 540, 960, 600, 400);
  panel.Sprite = "panel";
  engine::RectTransform& caption =
      AddRect(panel, "Caption", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {0, 80}});
  caption.GetSceneObject().AddComponent<engine::Text>().SetText("Level 3");
  AddImage(panel, "Coin", 100, 100).Sprite = "coin";
  AddImage(canvas, "Overlay", 540, 960).Sprite = "hand";
  // The order is depth first: a parent comes before its children, and the whole panel subtree
  // comes before the panel's next sibling. Later items are drawn over earlier ones, so the overlay
  // covers the caption and the coin.
  EXPECT_EQ(Labels(), (Labels_{"image:panel", "text:Level 3", "image:coin", "image:hand"}));
}

TEST_F(DrawItemsTest, ATextItemCarriesItsRectSizeColourAndAlignment) {
  engine::Canvas& canvas = MakeCanvas();
  engine::RectTransform& rect =
      AddRect(canvas, "Money", {{0, 1}, {0, 1}, {0, 1}, {20, -20}, {300, 60}});
  auto& text = rect.GetSceneObject().AddComponent<engine::Text>();
  text.SetText("$22");
  text.FontSize = 48;
  text.Alignment = engine::TextAnchor::UpperLeft;
  text.SetColor({1, 0.8f, 0, 0.5f});
  // The object's scale goes into both the font and the rect: 48 · 1.5 = 72, and 300 by 60 becomes
  // 450 by 90.
  rect.GetTransform().SetLocalScale({1.5f, 1.5f, 1});
  std::vector<UiDrawItem> items = Collect();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].Kind, UiDrawKind::Text);
  EXPECT_EQ(items[0].Text, "$22");
  EXPECT_FLOAT_EQ(items[0].FontSize, 72);
  EXPECT_EQ(items[0].Alignment, engine::TextAnchor::UpperLeft);
  EXPECT_EQ(items[0].ItemColor, (engine::Color{1, 0.8f, 0, 0.5f}));
  // Screen y points upwards and the rect starts at its lower edge. The top edge lies 20 below the
  // screen height of 1920, at 1900, so the rect starts at 1900 - 90 = 1810.
  ExpectRect(items[0].ScreenRect, {20, 1900 - 90, 450, 90});
  // The id leads from a draw item back to the scene object it came from.
  EXPECT_EQ(items[0].SourceId, rect.GetSceneObject().InstanceId());
}

TEST_F(DrawItemsTest, FontSizeFollowsTheCanvasScale) {
  GetEngine().GetScreen() = {540, 960, {}};
  engine::Canvas& canvas = MakeCanvas();
  auto& text = AddRect(canvas, "T").GetSceneObject().AddComponent<engine::Text>();
  text.FontSize = 40;
  std::vector<UiDrawItem> items = Collect();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_FLOAT_EQ(items[0].FontSize, 20);
  ExpectRect(items[0].ScreenRect, {245, 455, 50, 50});
}

TEST_F(DrawItemsTest, HiddenThingsAreNotDrawnButNonTargetsAre) {
  engine::Canvas& canvas = MakeCanvas();
  AddImage(canvas, "Shown", 100, 100).Sprite = "shown";
  AddImage(canvas, "Inactive", 100, 100).GetSceneObject().SetActive(false);
  AddImage(canvas, "Disabled", 100, 100).SetEnabled(false);
  engine::Image& decoration = AddImage(canvas, "Decoration", 100, 100);
  decoration.Sprite = "decoration";
  // This flag concerns input only, so the image must still be drawn.
  decoration.RaycastTarget = false;
  engine::Image& group = AddImage(canvas, "Group", 100, 100);
  group.Sprite = "group";
  // A disabled canvas on the object itself hides that object's own image too, although the image
  // and the outer canvas are enabled.
  group.GetSceneObject().AddComponent<engine::Canvas>().SetEnabled(false);
  EXPECT_EQ(Labels(), (Labels_{"image:shown", "image:decoration"}));
}

TEST_F(DrawItemsTest, CanvasesDrawBottomToTop) {
  engine::Canvas& top = MakeCanvas("Top");
  // This canvas is created first but has the highest sorting order, so it is drawn last. First and
  // Second keep the default order and stay in creation order; the disabled one adds nothing.
  top.SortingOrder = 1;
  AddImage(top, "A", 0, 0).Sprite = "top";
  engine::Canvas& first = MakeCanvas("First");
  AddImage(first, "B", 0, 0).Sprite = "first";
  engine::Canvas& off = MakeCanvas("Off");
  AddImage(off, "C", 0, 0).Sprite = "off";
  off.SetEnabled(false);
  engine::Canvas& second = MakeCanvas("Second");
  AddImage(second, "D", 0, 0).Sprite = "second";
  EXPECT_EQ(Labels(), (Labels_{"image:first", "image:second", "image:top"}));
}

TEST_F(DrawItemsTest, AButtonsPressedTintReachesTheItem) {
  engine::Canvas& canvas = MakeCanvas();
  engine::Image& image = AddImage(canvas, "Button", 540, 960);
  // White leaves the button's pressed colour unchanged when the two are combined, and the alpha of
  // 0.5 shows that the image keeps its own transparency.
  image.SetColor({1, 1, 1, 0.5f});
  auto& button = image.GetSceneObject().AddComponent<engine::Button>();
  // The press is not released before collecting, so the tint is still applied.
  Press({540, 960});
  std::vector<UiDrawItem> items = Collect();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].ItemColor, (engine::Color{button.PressedColor.r, button.PressedColor.g,
                                               button.PressedColor.b, 0.5f}));
}

TEST_F(DrawItemsTest, AGraphicWithoutARectDrawsAnEmptyRect) {
  engine::Canvas& canvas = MakeCanvas();
  // The object has no RectTransform. Its image still yields an item, but with an empty rect, and
  // the raycast at the origin must not hit it.
  canvas.GetSceneObject().CreateChild("Bare").AddComponent<engine::Image>();
  std::vector<UiDrawItem> items = Collect();
  ASSERT_EQ(items.size(), 1u);
  ExpectRect(items[0].ScreenRect, {});
  EXPECT_TRUE(RaycastAt({0, 0}).empty());
}

}  // namespace
}  // namespace ui_test
