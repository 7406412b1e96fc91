#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "platform/core/random.h"
#include "platform/render/draw_list_builder.h"
#include "platform/render/mesh_renderer.h"
#include "template/utils/serializable_types.h"
#include "template/utils/shader_extension_methods.h"
#include "tests/support/engine_fixture.h"

namespace {

namespace Sh = framework::ShaderExtensionMethods;
using engine::BlendFactor;
using engine::BlendMode;
using engine::Color;
using engine::Vector3;

// A mode is a full set of properties, keywords and queue, so a switch must also undo what the last
// mode set. Going from Transparent to Fade, for example, must turn _ALPHAPREMULTIPLY_ON off, turn
// _ALPHABLEND_ON on and move the source factor from 1 to 5. The -1 queue of Opaque is the value
// stored on the material; the draw list test below sees 2000 for the same mode.
TEST(ChangeRenderMode, SetsTheWholeRowOfItsMode) {
  struct Row {
    BlendMode Mode;
    float ModeValue;
    int Src, Dst, ZWrite;
    bool AlphaTest, AlphaBlend, Premultiply;
    int Queue;
  };
  const Row rows[] = {
      {BlendMode::Opaque, 0, 1, 0, 1, false, false, false, -1},
      {BlendMode::Cutout, 1, 1, 0, 1, true, false, false, 2450},
      {BlendMode::Fade, 2, 5, 10, 0, false, true, false, 3000},
      {BlendMode::Transparent, 3, 1, 10, 0, false, false, true, 3000},
  };
  for (const Row& row : rows) {
    for (const Row& from : rows) {  // from every other mode, so nothing is left over
      SCOPED_TRACE(std::to_string(from.ModeValue) + " -> " + std::to_string(row.ModeValue));
      engine::RenderMaterial m;
      Sh::ChangeRenderMode(m, from.Mode);
      Sh::ChangeRenderMode(m, row.Mode);
      EXPECT_EQ(m.GetFloat("_Mode"), row.ModeValue);
      EXPECT_EQ(m.GetInt("_SrcBlend"), row.Src);
      EXPECT_EQ(m.GetInt("_DstBlend"), row.Dst);
      EXPECT_EQ(m.GetInt("_ZWrite"), row.ZWrite);
      EXPECT_EQ(m.IsKeywordEnabled("_ALPHATEST_ON"), row.AlphaTest);
      EXPECT_EQ(m.IsKeywordEnabled("_ALPHABLEND_ON"), row.AlphaBlend);
      EXPECT_EQ(m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"), row.Premultiply);
      EXPECT_EQ(m.RenderQueue, row.Queue);
    }
  }
}

// Starting from Fade makes a silent fall back to Opaque visible. The values 4 and -1 lie just
// outside the four modes, and both the mode and the derived blend state must survive them.
TEST(ChangeRenderMode, AnUnknownModeChangesNothing) {
  engine::RenderMaterial m;
  Sh::ChangeRenderMode(m, BlendMode::Fade);
  const engine::BlendState before = m.GetBlendState();
  Sh::ChangeRenderMode(m, static_cast<BlendMode>(4));
  Sh::ChangeRenderMode(m, static_cast<BlendMode>(-1));
  EXPECT_EQ(m.Mode, BlendMode::Fade);
  EXPECT_EQ(m.GetBlendState(), before);
}

class RenderHelpers : public testing_support::EngineTest {
 protected:
  // The scene owns the object behind the returned reference, so the reference is dead once that
  // object is destroyed.
  engine::MeshRenderer& Renderer(Vector3 at, Vector3 scale = Vector3::One()) {
    engine::SceneObject& o = GetScene().CreateObject("Shape");
    o.SetPosition(at);
    o.SetLocalScale(scale);
    return o.AddComponent<engine::MeshRenderer>();
  }
  engine::Camera& MainCamera() {
    engine::SceneObject& o = GetScene().CreateObject("Camera");
    o.SetTag("MainCamera");
    return o.AddComponent<engine::Camera>();
  }
};

TEST_F(RenderHelpers, TheModeSwitchDrivesHowTheRendererDrawsTheMaterial) {
  MainCamera();
  engine::MeshRenderer& r = Renderer({0, 0, 5});
  struct Case {
    BlendMode Mode;
    bool Transparent, Blend, DepthWrite, AlphaTest, Premultiplied;
    BlendFactor Src, Dst;
    int Queue;
  };
  const Case cases[] = {
      {BlendMode::Opaque, false, false, true, false, false, BlendFactor::One, BlendFactor::Zero,
       2000},
      {BlendMode::Cutout, false, false, true, true, false, BlendFactor::One, BlendFactor::Zero,
       2450},
      {BlendMode::Fade, true, true, false, false, false, BlendFactor::SrcAlpha,
       BlendFactor::OneMinusSrcAlpha, 3000},
      {BlendMode::Transparent, true, true, false, false, true, BlendFactor::One,
       BlendFactor::OneMinusSrcAlpha, 3000},
  };
  engine::DrawListBuilder builder;
  engine::DrawList list;
  GetEngine().Step(0);  // a scene draws from its first frame on
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Mode));
    Sh::ChangeRenderMode(r.Material, c.Mode);
    builder.Build(GetScene(), {}, list);
    ASSERT_EQ(list.Opaque.size() + list.Transparent.size(), 1u);
    ASSERT_EQ(list.Transparent.size(), c.Transparent ? 1u : 0u);
    const engine::BlendState& s = (c.Transparent ? list.Transparent : list.Opaque)[0].State;
    EXPECT_EQ(s.Blend, c.Blend);
    EXPECT_EQ(s.DepthWrite, c.DepthWrite);
    EXPECT_EQ(s.AlphaTest, c.AlphaTest);
    EXPECT_EQ(s.PremultipliedAlpha, c.Premultiplied);
    EXPECT_EQ(s.Source, c.Src);
    EXPECT_EQ(s.Destination, c.Dst);
    EXPECT_EQ(s.Queue, c.Queue);
  }
}

TEST(AlphaSetters, MaterialAlphaHasAFloorButNoCeilingAndSpriteAlphaIsTakenAsItIs) {
  struct Case {
    float In, Material, Sprite;
  };
  for (Case c : {Case{-0.5f, 0.0f, -0.5f}, Case{0.25f, 0.25f, 0.25f}, Case{1.5f, 1.5f, 1.5f}}) {
    SCOPED_TRACE(c.In);
    engine::RenderMaterial m;
    m.BaseColor = {0.1f, 0.2f, 0.3f, 1};
    framework::MaterialExtensionMethods::SetAlpha(m, c.In);
    EXPECT_EQ(m.BaseColor, (Color{0.1f, 0.2f, 0.3f, c.Material}));
    engine::SpriteRenderer sprite;
    sprite.SetColor({0.4f, 0.5f, 0.6f, 1});
    framework::RendererExtensionMethods::SetAlpha(sprite, c.In);
    EXPECT_EQ(sprite.GetColor(), (Color{0.4f, 0.5f, 0.6f, c.Sprite}));
  }
}

TEST_F(RenderHelpers, IsVisibleFromTestsTheBoxAgainstAllSixPlanes) {
  engine::Camera& camera = MainCamera();  // at the origin, looking along +z, 60 degrees
  camera.NearClipPlane = 0.3f;
  camera.FarClipPlane = 100;
  // Each box has one expected answer per projection, and the near misses are chosen to tell them
  // apart. At depth 10 the half width is about 3.25 in perspective and 2.81 in orthographic view.
  // A box one unit wide at x = -3.6 reaches in to -3.1, so only perspective sees it; at x = 3.2 it
  // reaches in to 2.7, so both do.
  struct Case {
    const char* Name;
    Vector3 At, Scale;
    bool Perspective, Orthographic;
  };
  // Portrait 1080x1920: at depth 10 the view is 11.5 tall and 6.5 wide (orthographic size 5:
  // 10 tall and 5.6 wide).
  const Case cases[] = {
      {"straight ahead", {0, 0, 10}, {1, 1, 1}, true, true},
      {"behind the camera", {0, 0, -10}, {1, 1, 1}, false, false},
      {"past the far plane", {0, 0, 150}, {1, 1, 1}, false, false},
      {"straddling the far plane", {0, 0, 100}, {1, 1, 4}, true, true},
      {"inside the near plane", {0, 0, 0.1f}, {0.1f, 0.1f, 0.1f}, false, false},
      {"off to the right", {10, 0, 10}, {1, 1, 1}, false, false},
      {"off to the left", {-10, 0, 10}, {1, 1, 1}, false, false},
      {"above", {0, 9, 10}, {1, 1, 1}, false, false},
      {"below", {0, -9, 10}, {1, 1, 1}, false, false},
      {"reaching in from the left", {-3.6f, 0, 10}, {1, 1, 1}, true, false},
      {"reaching in from the right", {3.2f, 0, 10}, {1, 1, 1}, true, true},
      {"in the perspective's wider view only", {0, 5.5f, 10}, {0.5f, 0.5f, 0.5f}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    engine::MeshRenderer& r = Renderer(c.At, c.Scale);
    // The flag is flipped between two calls on the same box, so the planes must follow the
    // camera's settings at the time of each call.
    camera.Orthographic = false;
    EXPECT_EQ(framework::RendererExtensionMethods::IsVisibleFrom(r, camera), c.Perspective);
    camera.Orthographic = true;
    EXPECT_EQ(framework::RendererExtensionMethods::IsVisibleFrom(r, camera), c.Orthographic);
    // Removes the box at once so that shapes do not pile up in the scene; r must not be used after
    // this.
    GetScene().DestroyImmediate(r.GetSceneObject());
  }
  // The camera turned round sees what was behind it.
  camera.Orthographic = false;
  // A half turn about y puts the box at z = -10 ten units ahead, although the table has it as
  // invisible.
  camera.GetTransform().SetEulerAngles({0, 180, 0});
  EXPECT_TRUE(framework::RendererExtensionMethods::IsVisibleFrom(Renderer({0, 0, -10}), camera));
}

// A fixed seed makes the 500 draws repeatable. Alpha is 1 on every draw, whatever minimum is
// passed for the other components.
TEST(MakeRandomColor, ComponentsStayInTheClampRangeAndTheInputIsIgnored) {
  engine::Random::InitState(3);
  float lowest = 1;
  for (int i = 0; i < 500; ++i) {
    const Color c = framework::ColorExtensionMethods::MakeRandomColor(Color::Black(), 0.2f);
    for (float v : {c.r, c.g, c.b}) {
      EXPECT_GE(v, 0.2f);
      EXPECT_LE(v, 1.0f);
      lowest = std::min(lowest, v);
    }
    EXPECT_EQ(c.a, 1.0f);
  }
  // Exact equality works here because a clamped component takes the bound itself, with no
  // arithmetic on it.
  EXPECT_EQ(lowest, 0.2f) << "negative sphere points clamp up to the minimum";
  engine::Random::InitState(9);
  const Color a = framework::ColorExtensionMethods::MakeRandomColor(Color::White(), 0);
  // Seeding again replays the same random sequence, so any difference between a and b could only
  // come from the input colour.
  engine::Random::InitState(9);
  const Color b = framework::ColorExtensionMethods::MakeRandomColor({1, 0, 0, 0.5f}, 0);
  EXPECT_EQ(a, b);
}

TEST(SerializableTypes, ConvertComponentWiseAndPrintTheirTextForms) {
  // Copy initialisation and the plain assignment below compile only while both conversions stay
  // implicit. The quaternion text further down shows that w comes last.
  const framework::SerializableVector3 v = Vector3{1, -2.5f, 0.1f};
  const Vector3 back = v;
  EXPECT_EQ(back, (Vector3{1, -2.5f, 0.1f}));
  EXPECT_EQ(v.ToString(), "[1, -2.5, 0.1]");
  const framework::SerializableQuaternion q = engine::Quaternion::Identity();
  EXPECT_EQ(static_cast<engine::Quaternion>(q), engine::Quaternion::Identity());
  EXPECT_EQ(q.ToString(), "[0, 0, 0, 1]");
  struct Case {
    float In;
    const char* Text;
  };
  // The text is the short form that still identifies the float: a third needs eight digits, while
  // 0.1 above prints as just that. Plain notation holds at 1e10 and 0.0001; 1e15 and 1e-5 switch
  // to an exponent with a sign and at least two digits.
  for (Case c : {Case{0.0f, "0"}, Case{100.0f, "100"}, Case{1.0f / 3.0f, "0.33333334"},
                 Case{16777216.0f, "16777216"}, Case{1e10f, "10000000000"}, Case{1e15f, "1E+15"},
                 Case{0.0001f, "0.0001"}, Case{1e-5f, "1E-05"}, Case{-1.5e-7f, "-1.5E-07"},
                 Case{std::numeric_limits<float>::quiet_NaN(), "NaN"},
                 Case{-std::numeric_limits<float>::infinity(), "-Infinity"}}) {
    EXPECT_EQ(framework::FloatText(c.In), c.Text);
    // NaN never equals itself, so only finite values can be read back and compared. strtof takes
    // its decimal sign from the C locale, which must be a full stop here.
    if (std::isfinite(c.In)) {
      EXPECT_EQ(std::strtof(framework::FloatText(c.In).c_str(), nullptr), c.In) << c.Text;
    }
  }
}

}  // namespace
