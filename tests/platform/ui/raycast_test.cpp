// The UI raycast: topmost first, and only what is drawn and wants to be hit.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "ui_fixture.h"

namespace ui_test {
namespace {

using Names = std::vector<std::string>;
using engine::Vector2;

constexpr Vector2 kCentre{540, 960};

// Front is the later sibling, so it beats Back together with everything under Back; within Back,
// the child beats its parent.
TEST_F(UiTest, LaterSiblingsAndChildrenAreHitFirst) {
  engine::Canvas& canvas = MakeCanvas();
  engine::Image& back = AddImage(canvas, "Back", 540, 960, 600, 600);
  AddImage(back, "Child", 300, 300, 100, 100);  // back's local space: its centre
  AddImage(canvas, "Front", 540, 960, 200, 200);
  EXPECT_EQ(HitNames(kCentre), (Names{"Front", "Child", "Back"}));
  // Back reaches x 840 while Front ends at 640 and Child at 590, so x 790 meets Back alone.
  EXPECT_EQ(HitNames({540 + 250, 960}), (Names{"Back"}));
  EXPECT_TRUE(HitNames({10, 10}).empty());
}

TEST_F(UiTest, SiblingOrderDecidesWhatIsOnTop) {
  engine::Canvas& canvas = MakeCanvas();
  engine::Image& a = AddImage(canvas, "A", 540, 960);
  AddImage(canvas, "B", 540, 960);
  EXPECT_EQ(HitNames(kCentre), (Names{"B", "A"}));
  // Index 1 is the last place among the two siblings, which puts A on top. No frame runs in
  // between, so the raycast must read the order as it stands at the call.
  a.GetSceneObject().SetSiblingIndex(1);
  EXPECT_EQ(HitNames(kCentre), (Names{"A", "B"}));
}

// High is created first, so hierarchy alone would put it at the bottom; its sorting order of 5
// lifts it above the rest. First and Second keep the same default order, and there the later
// canvas wins.
TEST_F(UiTest, CanvasesAreOrderedBySortingOrderThenHierarchy) {
  engine::Canvas& high = MakeCanvas("High");
  high.SortingOrder = 5;
  AddImage(high, "OnHigh", 540, 960);
  engine::Canvas& first = MakeCanvas("First");
  AddImage(first, "OnFirst", 540, 960);
  engine::Canvas& second = MakeCanvas("Second");
  AddImage(second, "OnSecond", 540, 960);
  EXPECT_EQ(HitNames(kCentre), (Names{"OnHigh", "OnSecond", "OnFirst"}));
}

// Both images cover the same point, so only order tells them apart: a larger depth means nearer
// the top. Module leads back to the raycaster component on the canvas that produced the hit.
TEST_F(UiTest, ResultsNameTheirGraphicRaycasterAndOrder) {
  engine::Canvas& canvas = MakeCanvas();
  engine::Image& back = AddImage(canvas, "Back", 540, 960);
  engine::Image& front = AddImage(canvas, "Front", 540, 960);
  std::vector<engine::RaycastResult> hits = RaycastAt(kCentre);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].HitGraphic.Get(), &front);
  EXPECT_EQ(hits[1].HitGraphic.Get(), &back);
  EXPECT_GT(hits[0].Depth, hits[1].Depth);
  EXPECT_EQ(hits[0].Module.Get(), canvas.GetComponent<engine::GraphicRaycaster>());
  EXPECT_FLOAT_EQ(hits[0].ScreenPosition.x, 540);
}

// Each case switches one thing off; the middle image must then not be hit.
struct SkipCase {
  std::string Name;
  // A plain function pointer, so the lambdas given for it cannot capture anything. They work only
  // on the objects passed in, and each ignores those it does not need.
  void (*SwitchOff)(engine::Canvas& canvas, engine::Image& middle, engine::Image& group);
};
void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.Name; }

class RaycastSkipTest : public UiTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(RaycastSkipTest, SkipsWhatIsNotHittable) {
  engine::Canvas& canvas = MakeCanvas();
  AddImage(canvas, "Bottom", 540, 960);
  engine::Image& group = AddImage(canvas, "Group", 540, 960, 10, 10);  // off the tested point
  // Group is parked at (100, 100), far from the tested point, so that it can serve as a parent in
  // some cases without being hit itself.
  group.GetSceneObject().SetPosition({100, 100, 0});
  engine::Image& middle = AddImage(canvas, "Middle", 540, 960);
  GetParam().SwitchOff(canvas, middle, group);
  Names hits = HitNames(kCentre);
  // Only the absence of Middle is checked, because Bottom lies at the same point and may rightly
  // be hit.
  EXPECT_EQ(std::count(hits.begin(), hits.end(), "Middle"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Raycast, RaycastSkipTest,
    ::testing::Values(
        SkipCase{"NotARaycastTarget", [](engine::Canvas&, engine::Image& m,
                                         engine::Image&) { m.RaycastTarget = false; }},
        SkipCase{"InactiveObject", [](engine::Canvas&, engine::Image& m,
                                      engine::Image&) { m.GetSceneObject().SetActive(false); }},
        SkipCase{"DisabledImage",
                 [](engine::Canvas&, engine::Image& m, engine::Image&) { m.SetEnabled(false); }},
        SkipCase{"UnderAnInactiveParent",
                 [](engine::Canvas&, engine::Image& m, engine::Image& g) {
                   // Only the parent is deactivated. Middle's own flag stays on, so the raycast
                   // has to take the state of its ancestors into account.
                   m.GetSceneObject().SetParent(&g.GetSceneObject());
                   g.GetSceneObject().SetActive(false);
                 }},
        SkipCase{"UnderADisabledNestedCanvas",
                 [](engine::Canvas&, engine::Image& m, engine::Image& g) {
                   m.GetSceneObject().SetParent(&g.GetSceneObject());
                   // The root canvas stays enabled; it is the canvas between it and Middle that is
                   // switched off.
                   g.GetSceneObject().AddComponent<engine::Canvas>().SetEnabled(false);
                 }},
        SkipCase{"DestroyRequested", [](engine::Canvas&, engine::Image& m,
                                        engine::Image&) { engine::Engine::Destroy(&m); }}),
    [](const ::testing::TestParamInfo<SkipCase>& param) { return param.param.Name; });

// Alpha plays no part in hit testing, so an invisible image can be used to catch input.
TEST_F(UiTest, TransparentRaycastTargetsStillBlock) {
  engine::Canvas& canvas = MakeCanvas();
  engine::Image& blocker = AddImage(canvas, "Blocker", 540, 960);
  blocker.SetColor(engine::Color::Clear());
  EXPECT_EQ(HitNames(kCentre), (Names{"Blocker"}));
}

// Each switch is turned back on before the next one goes off, so every empty result has a single
// cause. The last check shows that the panel can be hit again once all are restored.
TEST_F(UiTest, ADisabledOrInactiveCanvasCatchesNothing) {
  engine::Canvas& canvas = MakeCanvas();
  AddImage(canvas, "Panel", 540, 960);
  canvas.SetEnabled(false);
  EXPECT_TRUE(HitNames(kCentre).empty());
  canvas.SetEnabled(true);
  canvas.GetComponent<engine::GraphicRaycaster>()->SetEnabled(false);
  EXPECT_TRUE(HitNames(kCentre).empty());
  canvas.GetComponent<engine::GraphicRaycaster>()->SetEnabled(true);
  canvas.GetSceneObject().SetActive(false);
  EXPECT_TRUE(HitNames(kCentre).empty());
  canvas.GetSceneObject().SetActive(true);
  EXPECT_EQ(HitNames(kCentre), (Names{"Panel"}));
}

TEST_F(UiTest, ACanvasWithoutARaycasterIsNotCast) {
  // The false argument leaves out the raycaster, so the canvas has an image at the point but
  // nothing that casts against it.
  engine::Canvas& canvas = MakeCanvas("Canvas", false);
  AddImage(canvas, "Panel", 540, 960);
  EXPECT_TRUE(HitNames(kCentre).empty());
}

TEST_F(UiTest, AnEnabledNestedCanvasIsPartOfItsRoot) {
  engine::Canvas& canvas = MakeCanvas();
  engine::Image& group = AddImage(canvas, "Group", 540, 960, 10, 10);
  group.GetSceneObject().AddComponent<engine::Canvas>();
  group.GetSceneObject().AddComponent<engine::GraphicRaycaster>();  // finds nothing on its own
  // Placed on Group's lower left corner at (535, 955), Inner spans x 485 to 585 and y 905 to 1005,
  // which includes the tested point. Each name must appear once although two raycasters are
  // present.
  AddImage(group, "Inner", 0, 0, 100, 100);
  EXPECT_EQ(HitNames(kCentre), (Names{"Inner", "Group"}));
}

// No frame runs between a write and its raycast, so pending layout has to be applied first. This
// holds for the anchored position as well as for a direct write to the transform.
TEST_F(UiTest, RaycastSeesAnchoredPositionsSetThisFrame) {
  engine::Canvas& canvas = MakeCanvas();
  engine::Image& image = AddImage(canvas, "Moving", 100, 100);
  image.GetComponent<engine::RectTransform>()->SetAnchoredPosition({540, 960});
  EXPECT_EQ(HitNames(kCentre), (Names{"Moving"}));
  image.GetTransform().SetPosition({200, 200, 0});
  EXPECT_EQ(HitNames({200, 200}), (Names{"Moving"}));
}

// A result does not keep its object alive. Once the frame has carried out the destruction, the
// kept handle gives null instead of a dangling pointer, so callers holding results must check
// IsValid first.
TEST_F(UiTest, KeptResultsTurnInvalidWhenTheirObjectIsGone) {
  engine::Canvas& canvas = MakeCanvas();
  engine::Image& image = AddImage(canvas, "Gone", 540, 960);
  std::vector<engine::RaycastResult> hits = RaycastAt(kCentre);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_TRUE(hits[0].IsValid());
  engine::Engine::Destroy(&image.GetSceneObject());
  StepFrames(1);
  EXPECT_FALSE(hits[0].IsValid());
  EXPECT_EQ(hits[0].HitGraphic.Get(), nullptr);
}

TEST_F(UiTest, RaycastAllClearsTheListItIsGiven) {
  engine::Canvas& canvas = MakeCanvas();
  AddImage(canvas, "Panel", 540, 960);
  engine::EventSystem& system = engine::EventSystem::Current();
  engine::PointerEventData data(system);
  data.Position = kCentre;
  // Three default entries stand in for an earlier raycast. One hit must leave a size of 1, not 4,
  // and a miss must leave the list empty.
  std::vector<engine::RaycastResult> results(3);
  system.RaycastAll(data, results);
  EXPECT_EQ(results.size(), 1u);
  data.Position = {5, 5};
  system.RaycastAll(data, results);
  EXPECT_TRUE(results.empty());
}

}  // namespace
}  // namespace ui_test
