/*
 * Runs small helper components frame by frame in a test scene and checks what they leave behind:
 * material values, a screen label, or a moved camera. StepFrames drives all of them, so inputs are
 * set or queued first and results are read after the step. The camera cases use a fixture of their
 * own that creates the controller and plays a whole press, drag and release. The label formatting
 * and the gradient need no scene and are checked by direct calls.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "platform/render/label_layer.h"
#include "platform/render/mesh_renderer.h"
#include "template/utils/basic_camera_controller.h"
#include "template/utils/fps_display.h"
#include "template/utils/gradient_object.h"
#include "template/utils/round_mesh.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

class HelperComponents : public testing_support::EngineTest {};

TEST_F(HelperComponents, RoundMeshesSetTheirMaterialValuesEveryFrame) {
  engine::SceneObject& parent = GetScene().CreateObject("Parent");
  parent.SetPosition({100, 0, 0});  // the centre counts in its parent's space, not the world's
  engine::SceneObject& center = parent.CreateChild("Center");
  center.SetLocalPosition({1, 2, 3});
  auto& first = GetScene().CreateObject("Blob").AddComponent<engine::MeshRenderer>();
  auto& second = GetScene().CreateObject("Blob2").AddComponent<engine::MeshRenderer>();
  auto& round = first.GetSceneObject().AddComponent<framework::RoundMesh>();
  round.Center = &center;
  round.Material = &first;
  round.Power = 2.5f;
  round.Direction = {0, 1, 0};
  auto& roundV2 = second.GetSceneObject().AddComponent<framework::RoundMeshV2>();
  roundV2.Center = &center;
  roundV2.Material = &second;
  roundV2.Power = 4;
  roundV2.Offset = 0.75f;
  StepFrames(1);
  // The world position would be (101, 2, 3). The local one is written, with 0 as the fourth
  // component.
  EXPECT_EQ(first.Material.GetVector("_Center"), (Vector4{1, 2, 3, 0}));
  EXPECT_EQ(first.Material.GetVector("_Direction"), (Vector4{0, 1, 0, 0}));
  EXPECT_EQ(first.Material.GetFloat("_Power"), 2.5f);
  // Each of the two variants writes only its own extra property: _Direction for the first, _Offset
  // for the second.
  EXPECT_FALSE(first.Material.HasProperty("_Offset"));
  EXPECT_EQ(second.Material.GetVector("_Center"), (Vector4{1, 2, 3, 0}));
  EXPECT_EQ(second.Material.GetFloat("_Power"), 4.0f);
  EXPECT_EQ(second.Material.GetFloat("_Offset"), 0.75f);
  EXPECT_FALSE(second.Material.HasProperty("_Direction"));
  // The next frame picks up what moved.
  center.SetLocalPosition({-1, 0, 0});
  round.Power = 1;
  roundV2.Offset = 0;
  StepFrames(1);
  EXPECT_EQ(first.Material.GetVector("_Center"), (Vector4{-1, 0, 0, 0}));
  EXPECT_EQ(first.Material.GetFloat("_Power"), 1.0f);
  EXPECT_EQ(second.Material.GetVector("_Center"), (Vector4{-1, 0, 0, 0}));
  EXPECT_EQ(second.Material.GetFloat("_Offset"), 0.0f);
  // A centre that is gone leaves the values as they were.
  GetScene().DestroyImmediate(center);
  // Both components still have a Center that refers to the destroyed object, so this frame must
  // get by without reading its position.
  StepFrames(1);
  EXPECT_EQ(first.Material.GetVector("_Center"), (Vector4{-1, 0, 0, 0}));
}

TEST_F(HelperComponents, FpsDisplaySmoothsTheUnscaledFrameTimeAndLabelsTheTopLeftCorner) {
  auto& fps = GetScene().CreateObject("Fps").AddComponent<framework::FPSDisplay>();
  EXPECT_EQ(fps.deltaTime, 0.0f);
  GetEngine().GetTime().SetTimeScale(0);  // paused: the display still counts real frames
  StepFrames(1, 0.1f);
  // Each frame moves the value a tenth of the way to the real frame time: 0 + 0.1 * 0.1 = 0.01,
  // then 0.01 + 0.09 * 0.1 = 0.019.
  EXPECT_NEAR(fps.deltaTime, 0.01f, 1e-6f);
  StepFrames(1, 0.1f);
  EXPECT_NEAR(fps.deltaTime, 0.019f, 1e-6f);
  // After 200 frames the old difference has shrunk by 0.9 to the power of 200, which is
  // practically nothing, so the value has settled on 0.02.
  StepFrames(200, 0.02f);
  EXPECT_NEAR(fps.deltaTime, 0.02f, 1e-5f);
  const auto& labels = engine::LabelLayer::Of(GetScene()).FrameLabels();
  // One label after more than 200 frames shows that labels belong to a single frame and do not
  // pile up.
  ASSERT_EQ(labels.size(), 1u);
  const engine::Label& label = labels[0];
  EXPECT_EQ(label.Text, "20.0 ms (50 fps)");
  EXPECT_EQ(label.Space, engine::LabelSpace::Screen);
  EXPECT_EQ(label.Anchor, engine::LabelAnchor::TopLeft);
  EXPECT_EQ(label.Position, (Vector3{0, 1920, 0}));  // the top-left corner of 1080x1920
  EXPECT_EQ(label.FontSize, 38.0f);                  // 1920 * 2 / 100 in whole pixels
  EXPECT_EQ(label.ClipWidth, 1080.0f);
  EXPECT_EQ(label.TextColor, (engine::Color{0, 0, 0.5f, 1}));
  // A disabled display draws nothing.
  fps.SetEnabled(false);
  // The labels of the previous frame stay readable until a new one runs, so a step is needed
  // before the list can be empty.
  StepFrames(1);
  EXPECT_TRUE(engine::LabelLayer::Of(GetScene()).FrameLabels().empty());
}

TEST(FpsDisplayText, FormatsMillisecondsWithOneDecimalAndFramesPerSecondWhole) {
  struct Case {
    float DeltaTime;
    const char* Text;
  };
  // 1/60 s is 16.67 ms and rounds to 16.7. For 0.0333 s the rate is 30.03, shown as 30.
  for (Case c : {Case{1.0f / 60.0f, "16.7 ms (60 fps)"}, Case{0.1f, "100.0 ms (10 fps)"},
                 Case{0.0333f, "33.3 ms (30 fps)"}, Case{0.004f, "4.0 ms (250 fps)"}}) {
    EXPECT_EQ(framework::FPSDisplay::Text(c.DeltaTime), c.Text);
  }
}

class CameraPan : public testing_support::EngineTest {
 protected:
  engine::SceneObject& Camera(Vector3 euler = {}) {
    engine::SceneObject& o = GetScene().CreateObject("Camera");
    o.SetEulerAngles(euler);
    auto& c = o.AddComponent<framework::BasicCameraController>();
    c.Speed = 3;
    // Running one frame before any input keeps start-up work out of the measured movement.
    StepFrames(1, 0.1f);  // its first frame
    return o;
  }
  // Presses at `from`, then drags to `to` over the next frame; returns how far the object went
  // in the dragging frame (0.1 s).
  Vector3 Drag(engine::SceneObject& o, Vector2 from, Vector2 to) {
    engine::Input& input = GetEngine().GetInput();
    input.QueuePointerDown(from);
    StepFrames(1, 0.1f);
    // The position is taken after the press has had its own frame, so only the dragging frame is
    // measured.
    const Vector3 before = o.Position();
    input.QueuePointerMove(to);
    StepFrames(1, 0.1f);
    const Vector3 moved = o.Position() - before;
    // The release gets a frame of its own, so the pointer is no longer held when the next case
    // begins.
    input.QueuePointerUp(to);
    StepFrames(1, 0.1f);
    return moved;
  }
};

TEST_F(CameraPan, ADragMovesTheCameraAgainstItAtAFixedSpeedInTheHorizontalPlane) {
  struct Case {
    const char* Name;
    Vector3 Euler;
    Vector2 From, To;
    Vector3 Moved;
  };
  // The distance is speed times frame time, 3 * 0.1 = 0.3. Only the direction of the drag counts,
  // so 100 and 900 pixels give the same move. With the camera pitched by 60 degrees, the move
  // still has no y part and keeps its full 0.3 length.
  const Case cases[] = {
      {"drag right: the camera goes left", {}, {540, 960}, {640, 960}, {-0.3f, 0, 0}},
      {"a long drag goes no faster", {}, {100, 960}, {1000, 960}, {-0.3f, 0, 0}},
      {"drag left", {}, {540, 960}, {530, 960}, {0.3f, 0, 0}},
      // Looking down at the water, dragging up moves the camera back, not down.
      {"drag up, looking down", {60, 0, 0}, {540, 900}, {540, 1000}, {0, 0, -0.3f}},
      {"held still: no move", {}, {540, 960}, {540, 960}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    engine::SceneObject& o = Camera(c.Euler);
    const Vector3 moved = Drag(o, c.From, c.To);
    EXPECT_NEAR(Vector3::Distance(moved, c.Moved), 0, 1e-4f)
        << moved.x << ", " << moved.y << ", " << moved.z;
    // Removing the camera leaves just one controller reacting to the pointer in each case.
    GetScene().DestroyImmediate(o);
  }
}

TEST_F(CameraPan, NothingMovesWithoutThePointerHeld) {
  engine::SceneObject& o = Camera();
  // The pointer moves here without having been pressed, so the camera must stay exactly at the
  // origin.
  GetEngine().GetInput().QueuePointerMove({100, 100});
  StepFrames(3, 0.1f);
  EXPECT_EQ(o.Position(), Vector3::Zero());
}

TEST(GradientObject, StartsEmptyAndEvaluatesItsKeys) {
  framework::GradientObject asset;
  EXPECT_TRUE(asset.gradient.ColorKeys.empty());
  // Without any keys the gradient evaluates to opaque white.
  EXPECT_EQ(asset.gradient.Evaluate(0.3f), engine::Color::White());
  asset.gradient.ColorKeys = {{{1, 0, 0, 1}, 0}, {{0, 0, 1, 1}, 1}};
  asset.gradient.AlphaKeys = {{1, 0}, {0, 1}};
  struct Case {
    float Time;
    engine::Color Expected;
  };
  // At 0.25 the colour is a quarter of the way from red to blue, and alpha has dropped from 1 to
  // 0.75. Times outside the keys, -3 and 7, give the first and last key.
  for (Case c : {Case{0, {1, 0, 0, 1}}, Case{0.25f, {0.75f, 0, 0.25f, 0.75f}},
                 Case{1, {0, 0, 1, 0}}, Case{-3, {1, 0, 0, 1}}, Case{7, {0, 0, 1, 0}}}) {
    const engine::Color got = asset.gradient.Evaluate(c.Time);
    EXPECT_NEAR(got.r, c.Expected.r, 1e-5f) << c.Time;
    EXPECT_NEAR(got.b, c.Expected.b, 1e-5f) << c.Time;
    EXPECT_NEAR(got.a, c.Expected.a, 1e-5f) << c.Time;
  }
  asset.gradient.Mode = engine::GradientMode::Fixed;
  // In fixed mode nothing is blended: 0.25 lies after the key at 0, so it takes the colour and
  // alpha of the next key, at 1.
  EXPECT_EQ(asset.gradient.Evaluate(0.25f), (engine::Color{0, 0, 1, 0}));
}

}  // namespace
