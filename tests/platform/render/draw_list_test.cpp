/*
 * Builds small scenes, turns them into a draw list and checks what lands in it: the view, opaque
 * and transparent items, water, blob shadows and rope lines. Tests add objects through the
 * fixture, call Build, then read either the fixture's List or the list that Build returns, so a
 * change to the scene shows only after another Build. Items are matched to their objects by
 * instance id, which checks membership and order in one comparison. The derived fixtures add a
 * water surface or a helper for lines.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/render/line_renderer.h"
#include "platform/render/water.h"
#include "render_fixture.h"

namespace {

using engine::BlendMode;
using engine::PrimitiveShape;
using engine::Vector3;
using render_test::ExpectNear;
using render_test::Sources;

class DrawListTest : public render_test::RenderTest {};

TEST_F(DrawListTest, WithoutAnEnabledCameraThereIsNoView) {
  Camera->SetEnabled(false);
  // Building again after the camera is switched back on shows that the flag is worked out anew in
  // each build and does not stick.
  EXPECT_FALSE(Build().View.HasCamera);
  Camera->SetEnabled(true);
  EXPECT_TRUE(Build().View.HasCamera);
}

TEST_F(DrawListTest, TheCameraTaggedMainWinsOverAnEarlierOne) {
  engine::SceneObject& other = GetScene().CreateObject("Other");
  other.SetPosition({5, 5, 5});
  other.AddComponent<engine::Camera>();
  // Moves the second camera to the front of the hierarchy. Taking simply the first camera found
  // would then give the position {5, 5, 5} instead of the fixture camera's {0, 2, -12}.
  other.SetSiblingIndex(0);
  ExpectNear(Build().View.Position, {0, 2, -12});
}

TEST_F(DrawListTest, OpaqueItemsFollowHierarchyOrderAndSkipDisabledOrInactive) {
  auto& a = AddShape("A", PrimitiveShape::Box, {0, 0, 0});
  auto& b = AddShape("B", PrimitiveShape::Box, {1, 0, 0});
  auto& c = AddShape("C", PrimitiveShape::Box, {2, 0, 0});
  auto& e = AddShape("E", PrimitiveShape::Sphere, {3, 0, 0});
  // D is created last but sits under A, so it must be listed before E. The expected a, d, e is a
  // walk down the hierarchy with children right after their parent; creation order would give a,
  // e, d.
  auto& d = a.CreateChild("D");
  d.AddComponent<engine::MeshRenderer>();
  // Two different ways to drop out: B keeps its object active but loses its renderer, while C
  // keeps its renderer and has the whole object switched off.
  b.GetComponent<engine::MeshRenderer>()->SetEnabled(false);
  c.SetActive(false);
  Build();
  EXPECT_EQ(Sources(List.Opaque),
            (std::vector<std::uint64_t>{a.InstanceId(), d.InstanceId(), e.InstanceId()}));
  EXPECT_TRUE(List.Transparent.empty());
}

TEST_F(DrawListTest, TransparentItemsComeSeparatelyFarthestFirst) {
  // Blended surfaces mix with what is already drawn behind them, so they must go farthest first.
  // They are added as near, far, mid, so neither the creation order nor its reverse happens to be
  // the expected far, mid, near.
  auto& nearFade = AddShape("Near", PrimitiveShape::Box, {0, 0, 1}, BlendMode::Fade);
  auto& farFade = AddShape("Far", PrimitiveShape::Box, {0, 0, 10}, BlendMode::Transparent);
  auto& mid = AddShape("Mid", PrimitiveShape::Box, {0, 0, 5}, BlendMode::Fade);
  auto& cutout = AddShape("Cutout", PrimitiveShape::Box, {0, 0, 20}, BlendMode::Cutout);
  // Added after the cutout box, so hierarchy order alone would list it second; only the queue puts
  // it first.
  auto& opaque = AddShape("Opaque", PrimitiveShape::Box, {0, 0, 30});
  Build();
  // By render queue: alpha-tested geometry (2450) after plain geometry (2000).
  EXPECT_EQ(Sources(List.Opaque),
            (std::vector<std::uint64_t>{opaque.InstanceId(), cutout.InstanceId()}));
  EXPECT_EQ(
      Sources(List.Transparent),
      (std::vector<std::uint64_t>{farFade.InstanceId(), mid.InstanceId(), nearFade.InstanceId()}));
  EXPECT_GT(List.Transparent.front().ViewDepth, List.Transparent.back().ViewDepth);
}

TEST_F(DrawListTest, ItemsKeepMaterialColourAndMode) {
  auto& o = AddShape("Red", PrimitiveShape::Sphere, {0, 0, 0}, BlendMode::Fade);
  auto* r = o.GetComponent<engine::MeshRenderer>();
  r->Material.BaseColor = {1, 0, 0, 0.5f};
  r->Material.Glossiness = 0.9f;
  Build();
  // An ASSERT because the next line indexes the list; with an EXPECT an empty list would be read
  // out of bounds.
  ASSERT_EQ(List.Transparent.size(), 1u);
  const auto& item = List.Transparent[0];
  EXPECT_EQ(item.Shape, PrimitiveShape::Sphere);
  // The colour arrives as it was set: red stays 1 and is not multiplied by the alpha of 0.5.
  EXPECT_EQ(item.ItemColor, (engine::Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(item.Mode, BlendMode::Fade);
  EXPECT_FLOAT_EQ(item.Glossiness, 0.9f);
}

// Both levels have a position, rotation and scale, and the child's scale is uneven, so multiplying
// the parts or the two levels in the wrong order moves the corners. The reference is the
// transform's own TransformPoint.
TEST_F(DrawListTest, WorldMatrixMatchesTheTransformThroughParents) {
  auto& parent = GetScene().CreateObject("Parent");
  parent.SetPosition({1, 2, 3});
  parent.SetEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});
  auto& child = parent.CreateChild("Child");
  child.SetLocalPosition({1, 0, 0});
  child.SetLocalEulerAngles({30, 0, 10});
  child.SetLocalScale({1, 3, 1});
  child.AddComponent<engine::MeshRenderer>();
  Build();
  ASSERT_EQ(List.Opaque.size(), 1u);
  // The point {0, 0, 0} tests the translation alone; the two corners add rotation and scale.
  for (Vector3 corner :
       {Vector3{0.5f, 0.5f, 0.5f}, Vector3{-0.5f, 0.5f, -0.5f}, Vector3{0, 0, 0}}) {
    ExpectNear(List.Opaque[0].World.MultiplyPoint3x4(corner), child.TransformPoint(corner), 1e-4f);
  }
}

TEST_F(DrawListTest, ModelsArriveAsPrimitivePartsOfTheirObject) {
  for (PrimitiveShape model : {PrimitiveShape::Hook, PrimitiveShape::Lifebuoy, PrimitiveShape::Boat,
                               PrimitiveShape::Shark, PrimitiveShape::Patient}) {
    SCOPED_TRACE(engine::PrimitiveShapeName(model));
    // Each model gets a fresh scene with its own camera, because the checks below demand that
    // every opaque item comes from the one object added in this pass.
    GetEngine().NewScene("Models");
    GetScene().CreateObject("Cam").AddComponent<engine::Camera>();
    auto& o = AddShape("Model", model, {4, 1, 2});
    Build();
    // A model must expand into several items, and the loop below would pass without checking
    // anything if the list were empty.
    ASSERT_GT(List.Opaque.size(), 1u);
    for (const auto& item : List.Opaque) {
      EXPECT_FALSE(engine::IsModel(item.Shape));
      EXPECT_EQ(item.SourceId, o.InstanceId());
      // Column 3 of the world matrix is the part's position, so the parts must stay within 2 units
      // of the object they belong to.
      EXPECT_LT(Vector3::Distance(item.World.GetColumn3(3), {4, 1, 2}), 2.0f);
    }
  }
}

// Adds a water surface at height 0.5 to the scene. The tests reach it through a borrowed pointer
// to the component, which is set in SetUp and does not own it.
class DrawListWater : public DrawListTest {
 protected:
  void SetUp() override {
    DrawListTest::SetUp();
    auto& water = GetScene().CreateObject("Water");
    WaterComponent = &water.AddComponent<engine::Water>();
    WaterComponent->SurfaceY = 0.5f;
  }
  engine::Water* WaterComponent = nullptr;
};

TEST_F(DrawListWater, WaterComesWithItsSurfaceAndColours) {
  WaterComponent->DeepColor = {0, 0, 0.3f, 1};
  Build();
  ASSERT_TRUE(List.Water.has_value());
  EXPECT_FLOAT_EQ(List.Water->SurfaceY, 0.5f);
  EXPECT_EQ(List.Water->DeepColor, (engine::Color{0, 0, 0.3f, 1}));
  WaterComponent->SetEnabled(false);
  // Disabled water leaves the optional empty, so code that reads the list must test for a value
  // before using it.
  EXPECT_FALSE(Build().Water.has_value());
}

TEST_F(DrawListWater, ObjectsAboveTheSurfaceCastABlobShadowOnIt) {
  // Of the four boxes only this one qualifies: it is above the surface at 0.5, opaque, and its
  // material casts shadows. Each of the other three fails exactly one of these conditions.
  auto& high = AddShape("High", PrimitiveShape::Box, {1, 2.5f, 3});
  AddShape("Under", PrimitiveShape::Box, {0, -1, 0});
  AddShape("Glass", PrimitiveShape::Box, {0, 2, 0}, BlendMode::Fade);
  AddShape("NoShadow", PrimitiveShape::Box, {0, 2, 0})
      .GetComponent<engine::MeshRenderer>()
      ->Material.CastShadows = false;
  Build();
  ASSERT_EQ(List.Shadows.size(), 1u);
  EXPECT_EQ(List.Shadows[0].SourceId, high.InstanceId());
  // The shadow keeps the x and z of the object but takes its y from the water: a box at {1, 2.5,
  // 3} gives {1, 0.5, 3}.
  ExpectNear(List.Shadows[0].Center, {1, 0.5f, 3});
  EXPECT_GT(List.Shadows[0].Opacity, 0.0f);
  // This box is 5 above the water and the first one 2 above it. Being added later, its shadow is
  // the second entry.
  AddShape("Higher", PrimitiveShape::Box, {1, 5.5f, 3});
  Build();
  ASSERT_EQ(List.Shadows.size(), 2u);
  EXPECT_LT(List.Shadows[1].Opacity, List.Shadows[0].Opacity);  // fainter the higher it is
}

TEST_F(DrawListWater, ShadowsOffDrawsNone) {
  AddShape("High", PrimitiveShape::Box, {1, 2.5f, 3});
  // The second argument turns shadows off. The same box over the same water gives one shadow when
  // it is left at its default.
  EXPECT_TRUE(Build(0, false).Shadows.empty());
}

TEST_F(DrawListTest, NoWaterMeansNoShadows) {
  // The box from the water tests, but in a scene without water: there is no surface to receive a
  // shadow.
  AddShape("High", PrimitiveShape::Box, {1, 2.5f, 3});
  EXPECT_TRUE(Build().Shadows.empty());
}

class DrawListLines : public DrawListTest {
 protected:
  // Smoothing is the number of samples for each segment, so n points become (n - 1) * smoothing +
  // 1 drawn points. The returned reference lets a test change the line further before it builds.
  engine::LineRenderer& AddLine(std::vector<Vector3> points, int smoothing = 4) {
    auto& o = GetScene().CreateObject("Rope");
    auto& line = o.AddComponent<engine::LineRenderer>();
    line.Positions = std::move(points);
    line.Smoothing = smoothing;
    return line;
  }
};

TEST_F(DrawListLines, PositionsAreSmoothedThroughTheirEnds) {
  auto& line = AddLine({{0, 4, 0}, {0.5f, 2, 0}, {1, 1, 0}});
  line.Width = 0.1f;
  Build();
  ASSERT_EQ(List.Lines.size(), 1u);
  const auto& item = List.Lines[0];
  // Three points make two segments of four samples each, plus the closing end point: 9. The middle
  // point therefore lies at offset 4.
  EXPECT_EQ(item.Count, 2u * 4u + 1u);
  EXPECT_FLOAT_EQ(item.Radius, 0.05f);
  // A line item holds no points itself; First and Count mark its range in the shared LinePoints,
  // so the range is checked before it is indexed.
  ASSERT_LE(item.First + item.Count, List.LinePoints.size());
  ExpectNear(List.LinePoints[item.First], {0, 4, 0});
  ExpectNear(List.LinePoints[item.First + 4], {0.5f, 2, 0});
  ExpectNear(List.LinePoints[item.First + item.Count - 1], {1, 1, 0});
}

TEST_F(DrawListLines, APointSourceReplacesThePositions) {
  auto& line = AddLine({{0, 0, 0}, {1, 0, 0}}, 1);
  // The callback fills the vector that the build hands it. With a smoothing of 1 the count tells
  // the two sources apart: 3 points from here, 2 from Positions.
  line.PointSource = [](std::vector<Vector3>& out) { out = {{5, 5, 5}, {6, 6, 6}, {7, 7, 7}}; };
  Build();
  ASSERT_EQ(List.Lines.size(), 1u);
  EXPECT_EQ(List.Lines[0].Count, 3u);
  ExpectNear(List.LinePoints[List.Lines[0].First], {5, 5, 5});
}

TEST_F(DrawListLines, TooFewOrBrokenPointsDrawNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* Name;
    std::vector<Vector3> Points;
  };
  // One bad coordinate rejects the whole line, even in the last case where both end points are
  // finite. No part of the line is drawn up to the bad point.
  for (const Case& c :
       {Case{"none", {}}, Case{"one", {{0, 0, 0}}}, Case{"nan", {{0, 0, 0}, {nan, 1, 0}}},
        Case{"inf", {{0, 0, 0}, {1, inf, 0}, {2, 0, 0}}}}) {
    SCOPED_TRACE(c.Name);
    GetEngine().NewScene("Lines");
    AddLine(c.Points);
    Build();
    EXPECT_TRUE(List.Lines.empty());
    // The shared point array must stay empty too, so a rejected line leaves no stray points
    // behind.
    EXPECT_TRUE(List.LinePoints.empty());
  }
}

TEST_F(DrawListTest, RebuildingReplacesTheLastList) {
  AddShape("A", PrimitiveShape::Box, {0, 0, 0});
  Build();
  // The second build must clear what the first one left; appending to it would give 2 items.
  Build();
  EXPECT_EQ(List.Opaque.size(), 1u);
}

}  // namespace
