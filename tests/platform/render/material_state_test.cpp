// Material properties, keywords and render queues as the draw list resolves them; sprite
// renderers; renderer bounds; immediate-mode labels from OnGUI.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/gui.h"
#include "platform/render/label_layer.h"
#include "platform/render/sprite_renderer.h"
#include "render_fixture.h"

namespace {

using engine::BlendFactor;
using engine::BlendMode;
using engine::PrimitiveShape;
using engine::RenderMaterial;
using engine::Vector3;
using render_test::RenderTest;
using render_test::Sources;

TEST(MaterialState, ExplicitValuesWinOverWhatTheModeImplies) {
  RenderMaterial m;
  m.Mode = BlendMode::Fade;
  // Nothing has been set by name yet, so the lookup falls back to what Fade implies. The calls
  // below then override that one property at a time.
  EXPECT_EQ(m.GetInt("_SrcBlend"), 5) << "unset: the mode's value";
  EXPECT_TRUE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
  m.SetInt("_SrcBlend", static_cast<int>(BlendFactor::One));
  m.SetInt("_DstBlend", static_cast<int>(BlendFactor::One));  // additive
  // Fade alone neither writes depth nor tests alpha, so the depth and alpha test results below can
  // only come from these explicit settings.
  m.SetInt("_ZWrite", 1);
  m.DisableKeyword("_ALPHABLEND_ON");
  m.EnableKeyword("_ALPHATEST_ON");
  m.RenderQueue = 2100;
  const engine::BlendState s = m.GetBlendState();
  EXPECT_TRUE(s.Blend);
  EXPECT_EQ(s.Source, BlendFactor::One);
  EXPECT_EQ(s.Destination, BlendFactor::One);
  EXPECT_TRUE(s.DepthWrite);
  EXPECT_TRUE(s.AlphaTest);
  EXPECT_FALSE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
  EXPECT_EQ(s.Queue, 2100);
  // The mode is still Fade here, so the answer follows the explicit queue and not the mode.
  EXPECT_FALSE(m.IsTransparent()) << "queue 2100 draws with the opaque items";
  // "_Mode" and "_Color" are the fields themselves.
  m.SetFloat("_Mode", 3);
  // The number is converted to the enum and written to the field, so setting by name and setting
  // the field cannot drift apart.
  EXPECT_EQ(m.Mode, BlendMode::Transparent);
  m.SetColor("_Color", {0.5f, 0.25f, 1, 0.5f});
  EXPECT_EQ(m.BaseColor, (engine::Color{0.5f, 0.25f, 1, 0.5f}));
  // The second argument is the fallback for a property that does not exist. The next check shows
  // that reading with a fallback does not create the property.
  EXPECT_EQ(m.GetFloat("_Unknown", 7), 7.0f);
  EXPECT_FALSE(m.HasProperty("_Unknown"));
  EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
}

TEST_F(RenderTest, RenderQueuesOrderTheItemsAndChooseTheirList) {
  auto& late = AddShape("Late", PrimitiveShape::Box, {0, 0, 1});
  // Added first, but its queue of 2400 puts it behind Plain, which keeps the opaque default of
  // 2000.
  late.GetComponent<engine::MeshRenderer>()->Material.RenderQueue = 2400;
  auto& plain = AddShape("Plain", PrimitiveShape::Box, {0, 0, 2});
  auto& overlay = AddShape("Overlay", PrimitiveShape::Box, {0, 0, 30}, BlendMode::Fade);
  // At z 30 this is the farthest item and would be drawn first by distance alone; the queue of
  // 4000 moves it to the end.
  overlay.GetComponent<engine::MeshRenderer>()->Material.RenderQueue = 4000;
  auto& nearFade = AddShape("NearFade", PrimitiveShape::Box, {0, 0, 1}, BlendMode::Fade);
  auto& opaqueLast = AddShape("SortedLikeGlass", PrimitiveShape::Box, {0, 0, 5});
  // The mode is still opaque; the queue alone moves this box to the transparent list. The border
  // between the lists lies above the 2400 of Late and at or below 2600.
  opaqueLast.GetComponent<engine::MeshRenderer>()->Material.RenderQueue = 2600;
  Build();
  EXPECT_EQ(Sources(List.Opaque),
            (std::vector<std::uint64_t>{plain.InstanceId(), late.InstanceId()}));
  // Queue first, then farthest first: the far overlay still comes last.
  EXPECT_EQ(Sources(List.Transparent),
            (std::vector<std::uint64_t>{opaqueLast.InstanceId(), nearFade.InstanceId(),
                                        overlay.InstanceId()}));
}

TEST_F(RenderTest, ASpriteIsAnUnlitBlendedQuadOfItsColourAndSize) {
  engine::SceneObject& o = GetScene().CreateObject("Sprite");
  o.SetPosition({1, 2, 3});
  o.SetLocalScale({2, 2, 2});
  auto& sprite = o.AddComponent<engine::SpriteRenderer>();
  sprite.SetColor({0.2f, 0.4f, 0.6f, 0.5f});
  sprite.Size = {3, 1};
  engine::SceneObject& front = GetScene().CreateObject("Front");
  front.SetPosition({1, 2, 3});
  auto& onTop = front.AddComponent<engine::SpriteRenderer>();
  // Both sprites stand at the same position, so distance cannot separate them and the sorting
  // order has to settle it.
  onTop.SortingOrder = 1;
  Build();
  ASSERT_EQ(List.Transparent.size(), 2u);
  EXPECT_EQ(Sources(List.Transparent),
            (std::vector<std::uint64_t>{o.InstanceId(), front.InstanceId()}))
      << "equal depth: the higher sorting order draws later";
  const engine::DrawItem& item = List.Transparent[0];
  EXPECT_EQ(item.Shape, PrimitiveShape::Quad);
  EXPECT_TRUE(item.Unlit);
  EXPECT_EQ(item.ItemColor, (engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));
  EXPECT_TRUE(item.State.Blend);
  EXPECT_EQ(item.State.Source, BlendFactor::SrcAlpha);
  // Columns 0 and 1 of the world matrix are the quad's x and y axes, with size and scale
  // multiplied together: 3 * 2 = 6 wide and 1 * 2 = 2 high.
  render_test::ExpectNear(item.World.GetColumn3(0), {6, 0, 0});
  render_test::ExpectNear(item.World.GetColumn3(1), {0, 2, 0});
  const engine::Bounds b = sprite.Bounds();
  render_test::ExpectNear(b.Center, {1, 2, 3});
  // The bounds use the same product of size and scale, and have no depth because the quad is flat.
  render_test::ExpectNear(b.Size(), {6, 2, 0});
}

TEST_F(RenderTest, MeshBoundsFollowTheShapeAndTheTransform) {
  struct Case {
    PrimitiveShape Shape;
    Vector3 Euler, Scale, Size;
  };
  // Bounds are boxes along the world axes around the turned shape. The capsule turned by 90
  // degrees about z swaps its 1 by 2 to 2 by 1, and the box with a side of 2 turned by 45 degrees
  // about y grows to its diagonal, 2 * 1.4142 = 2.8284.
  const Case cases[] = {
      {PrimitiveShape::Box, {}, {1, 1, 1}, {1, 1, 1}},
      {PrimitiveShape::Capsule, {}, {1, 1, 1}, {1, 2, 1}},
      {PrimitiveShape::Capsule, {0, 0, 90}, {1, 1, 1}, {2, 1, 1}},
      {PrimitiveShape::Box, {0, 45, 0}, {2, 1, 2}, {2.8284f, 1, 2.8284f}},
      {PrimitiveShape::Quad, {}, {4, 2, 1}, {4, 2, 0}},
  };
  for (const Case& c : cases) {
    engine::SceneObject& o = AddShape("Shape", c.Shape, {5, 0, 0});
    o.SetEulerAngles(c.Euler);
    o.SetLocalScale(c.Scale);
    const engine::Bounds b = o.GetComponent<engine::MeshRenderer>()->Bounds();
    render_test::ExpectNear(b.Size(), c.Size, 2e-3f);
    render_test::ExpectNear(b.Center, {5, 0, 0}, 1e-3f);
    // Each case removes its shape at once, so the shapes do not pile up in the scene.
    GetScene().DestroyImmediate(o);
  }
}

// Records the order of its callbacks and draws a label from OnGUI.
struct GuiProbe : engine::Component {
  // Borrowed from the test and used without a null check, so it must be set before the first frame
  // is stepped.
  std::vector<std::string>* Order = nullptr;
  void LateUpdate() override { Order->push_back("LateUpdate"); }
  void OnGUI() override {
    Order->push_back("OnGUI");
    engine::GuiStyle style;
    style.FontSize = 40;
    style.TextColor = {1, 1, 0, 1};
    // The rectangle is x, y, width and height, with y counted down from the top of the screen.
    engine::Gui::Label({20, 100, 300, 40}, "hello", style);
  }
};
// A second component with only a LateUpdate, added after GuiProbe. If OnGUI ran straight after its
// own component's LateUpdate, the order would be LateUpdate, OnGUI, LateUpdate.
struct LateProbe : engine::Component {
  std::vector<std::string>* Order = nullptr;
  void LateUpdate() override { Order->push_back("LateUpdate"); }
};

TEST_F(RenderTest, OnGuiRunsAfterEveryLateUpdateAndItsLabelsAreScreenLabels) {
  std::vector<std::string> order;
  GetScene().CreateObject("Gui").AddComponent<GuiProbe>().Order = &order;
  GetScene().CreateObject("Late").AddComponent<LateProbe>().Order = &order;
  StepFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"LateUpdate", "LateUpdate", "OnGUI"}));
  Build();
  ASSERT_EQ(List.Labels.size(), 1u);
  const engine::Label& label = List.Labels[0];
  EXPECT_EQ(label.Text, "hello");
  EXPECT_EQ(label.Space, engine::LabelSpace::Screen);
  EXPECT_EQ(label.Anchor, engine::LabelAnchor::TopLeft);
  EXPECT_EQ(label.Position, (Vector3{20, 1820, 0}));  // 100 pixels down from the top of 1920
  EXPECT_EQ(label.FontSize, 40.0f);
  // The width of the rectangle becomes the clip width of the label.
  EXPECT_EQ(label.ClipWidth, 300.0f);
  EXPECT_FALSE(label.DropShadow);
  // The next frame without OnGUI (the component disabled) shows nothing.
  GetScene().FindObject("Gui")->GetComponent<GuiProbe>()->SetEnabled(false);
  // Removes the three entries of the first frame, so the next comparison sees the second frame
  // alone.
  order.clear();
  StepFrames(1);
  // Disabling GuiProbe stops its LateUpdate as well as its OnGUI, so the one entry left comes from
  // LateProbe.
  EXPECT_EQ(order, (std::vector<std::string>{"LateUpdate"}));
  Build();
  EXPECT_TRUE(List.Labels.empty());
}

}  // namespace
