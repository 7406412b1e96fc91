/*
 * Checks the maths and the material rules that drawing rests on: projection and normal matrices,
 * the blend state of each mode, alpha setting and the field descriptions of components. Most tests
 * work on plain values without a scene. The camera comparison is the exception: it changes the
 * fixture's camera and calls Build to get the view matrix that is compared with the camera's own
 * conversions.
 */
#include <gtest/gtest.h>

#include "platform/render/material.h"
#include "platform/render/matrix4.h"
#include "render_fixture.h"

namespace {

using engine::BlendMode;
using engine::Matrix4;
using engine::Vector3;

TEST(Matrix4, PerspectiveMapsTheClipPlanesToMinusOneAndOne) {
  Matrix4 p = Matrix4::Perspective(60, 0.5625f, 0.3f, 100.0f);
  // Points in front of the camera have a positive z here. The near distance 0.3 must land on -1
  // and the far distance 100 on 1.
  EXPECT_NEAR(p.MultiplyPoint({0, 0, 0.3f}).z, -1.0f, 1e-4f);
  EXPECT_NEAR(p.MultiplyPoint({0, 0, 100.0f}).z, 1.0f, 1e-3f);
}

TEST(Matrix4, NormalMatrixUndoesNonUniformScale) {
  Matrix4 m = Matrix4::TRS({1, 2, 3}, engine::Quaternion::Euler(0, 30, 0), {2, 1, 1});
  auto n = m.NormalMatrix();
  // A slanted face of a scaled box: its normal stays perpendicular to the scaled face.
  Vector3 tangent = m.MultiplyVector({1, -1, 0});
  // The nine values are stored column by column, and the third column is left out because the
  // normal's z is 0. Before the rotation, the scale (2, 1, 1) turns the tangent into (2, -1, 0),
  // and the inverse scale turns the normal into (0.5, 1, 0): the dot product is 1 - 1 = 0. Scaling
  // the normal like the tangent would give 4 - 1 = 3.
  Vector3 normal{n[0] * 1 + n[3] * 1, n[1] * 1 + n[4] * 1, n[2] * 1 + n[5] * 1};  // (1, 1, 0)
  EXPECT_NEAR(Vector3::Dot(tangent, normal), 0.0f, 1e-4f);
}

class ViewMatchesCamera : public render_test::RenderTest {};

// What the renderer shows at a pixel must be what the camera's conversions (and so the pointer
// picking) say lies there.
TEST_F(ViewMatchesCamera, ProjectionAgreesWithTheEnginesCamera) {
  Camera->GetTransform().SetEulerAngles({8, -5, 0});
  Camera->FieldOfView = 55;
  for (bool ortho : {false, true}) {
    Camera->Orthographic = ortho;
    Build();
    for (Vector3 world : {Vector3{0, 0, 0}, Vector3{3, -1, 2}, Vector3{-2, 4, 10}}) {
      Vector3 ndc = List.View.ViewProjection.MultiplyPoint(world);
      Vector3 vp = Camera->WorldToViewportPoint(world);
      // The projection gives -1 to 1 across the screen while the viewport runs from 0 to 1, so
      // halving and adding 0.5 brings them to the same range.
      EXPECT_NEAR(ndc.x * 0.5f + 0.5f, vp.x, 1e-4f) << (ortho ? "ortho" : "perspective");
      EXPECT_NEAR(ndc.y * 0.5f + 0.5f, vp.y, 1e-4f) << (ortho ? "ortho" : "perspective");
    }
  }
}

// No queue or property is set here, so the results come from the mode alone. Fade and Transparent
// differ only in premultiplied alpha; both blend and leave depth unwritten.
TEST(RenderMaterial, BlendModesMapToTheirBlendStates) {
  struct Case {
    BlendMode Mode;
    bool Transparent, Blend, Premultiplied, DepthWrite, AlphaTest;
  };
  const Case cases[] = {
      {BlendMode::Opaque, false, false, false, true, false},
      {BlendMode::Cutout, false, false, false, true, true},
      {BlendMode::Fade, true, true, false, false, false},
      {BlendMode::Transparent, true, true, true, false, false},
      {static_cast<BlendMode>(7), false, false, false, true, false},  // unknown: drawn as opaque
  };
  for (const Case& c : cases) {
    engine::RenderMaterial m;
    m.Mode = c.Mode;
    auto s = m.GetBlendState();
    SCOPED_TRACE(static_cast<int>(c.Mode));
    EXPECT_EQ(m.IsTransparent(), c.Transparent);
    EXPECT_EQ(s.Blend, c.Blend);
    EXPECT_EQ(s.PremultipliedAlpha, c.Premultiplied);
    EXPECT_EQ(s.DepthWrite, c.DepthWrite);
    EXPECT_EQ(s.AlphaTest, c.AlphaTest);
  }
}

TEST(RenderMaterial, SetAlphaKeepsTheColourAndHasNoUpperLimit) {
  struct Case {
    float In, Out;
  };
  // Negative alpha is raised to 0, while 1.5 passes through unchanged, so code that uses the alpha
  // must cope with values above 1.
  for (Case c : {Case{-0.5f, 0.0f}, Case{0.25f, 0.25f}, Case{1.5f, 1.5f}}) {
    engine::RenderMaterial m;
    m.BaseColor = {0.1f, 0.2f, 0.3f, 1};
    m.SetAlpha(c.In);
    EXPECT_EQ(m.BaseColor, (engine::Color{0.1f, 0.2f, 0.3f, c.Out}));
  }
}

TEST(RenderTypes, ComponentsDescribeTheirEditorFields) {
  const auto& d = engine::DescriptorOf<engine::MeshRenderer>();
  ASSERT_NE(d.FindField("Shape"), nullptr);
  EXPECT_EQ(d.FindField("Shape")->Kind, engine::FieldKind::Enum);
  ASSERT_NE(d.FindField("Material"), nullptr);
  EXPECT_EQ(d.FindField("Material")->Kind, engine::FieldKind::Struct);
  // A struct field carries a descriptor of its own, through which the material's fields are
  // reached.
  EXPECT_NE(d.FindField("Material")->StructType->FindField("Mode"), nullptr);
}

}  // namespace
