// The template's helper components and the gradient asset, placed by scene and asset files
// through the registered types, as a level would use them.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene_io/scene_loader.h"
#include "project/register_all_types.h"
#include "template/utils/basic_camera_controller.h"
#include "template/utils/fps_display.h"
#include "template/utils/gradient_object.h"
#include "template/utils/round_mesh.h"
#include "tests/support/engine_fixture.h"

namespace {

// Works in the fixture's data folder, where each test writes its asset files before it makes a
// loader on that folder.
class HelperTypesInFiles : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game::RegisterAllTypes();
  }
  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((DataDir() / relative).parent_path());
    // The stream is a temporary that closes at once, so the file is complete when the loader opens
    // it.
    std::ofstream(DataDir() / relative) << text;
  }
};

TEST_F(HelperTypesInFiles, ASceneFileSetsUpEveryHelperWithItsEditorData) {
  // Two colour keys in Fixed mode, chosen so that a stepped gradient and a blended one give
  // different colours halfway.
  Write("configs/sunset.json", R"({"gradient": {
      "ColorKeys": [{"Color": [1, 0.5, 0, 1], "Time": 0}, {"Color": [0.2, 0, 0.4, 1], "Time": 1}],
      "AlphaKeys": [{"Alpha": 1, "Time": 0}], "Mode": "Fixed"}})");
  engine::SceneLoader loader(DataDir());
  std::string error;
  // Both round mesh components point at the same renderer on Blob, so they write to one material.
  // Their Power values differ, 2 and 3, to show which one writes last.
  ASSERT_TRUE(loader.LoadFromText(GetScene(), R"({"objects": [
    {"name": "Camera", "tag": "MainCamera", "position": [0, 3, -10], "components": [
      {"type": "Camera"}, {"type": "BasicCameraController", "fields": {"Speed": 4}},
      {"type": "FPSDisplay"}]},
    {"name": "Center", "position": [1, 2, 3]},
    {"name": "Blob", "components": [
      {"type": "MeshRenderer", "fields": {"Shape": "Sphere",
                                          "Material": {"Mode": "Fade", "RenderQueue": 3100}}},
      {"type": "RoundMesh", "fields": {"Center": {"object": "Center"},
                                       "Material": {"object": "Blob", "component": "MeshRenderer"},
                                       "Power": 2, "Direction": [0, 0, 1]}},
      {"type": "RoundMeshV2", "fields": {"Center": {"object": "Center"},
                                         "Material": {"object": "Blob", "component": "MeshRenderer"},
                                         "Power": 3, "Offset": 0.5}}]},
    {"name": "Badge", "components": [
      {"type": "SpriteRenderer", "fields": {"Color": [1, 0, 0, 0.5], "Size": [2, 1],
                                            "SortingOrder": 3}}]}]})",
                                  "helpers.json", &error))
      << error;
  auto* pan = GetScene().FindObjectOfType<framework::BasicCameraController>();
  ASSERT_NE(pan, nullptr);
  EXPECT_EQ(pan->Speed, 4.0f);
  ASSERT_NE(GetScene().FindObjectOfType<framework::FPSDisplay>(), nullptr);
  auto* blob = GetScene().FindObject("Blob")->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(blob->Material.RenderQueue, 3100);
  // The render queue given in the file must also reach the blend state, not just the material's
  // own field.
  EXPECT_EQ(blob->Material.GetBlendState().Queue, 3100);
  auto* round = GetScene().FindObjectOfType<framework::RoundMesh>();
  ASSERT_NE(round, nullptr);
  // The reference must resolve to the very renderer on Blob, so pointers are compared, not values.
  EXPECT_EQ(round->Material.Get(), blob);
  EXPECT_EQ(round->Center.Get(), GetScene().FindObject("Center"));
  auto* sprite = GetScene().FindObjectOfType<engine::SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->GetColor(), (engine::Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(sprite->Size, (engine::Vector2{2, 1}));
  EXPECT_EQ(sprite->SortingOrder, 3);
  // The helpers write their material values while the frame runs, so the checks on shader
  // properties come after this step.
  StepFrames(1);
  EXPECT_EQ(blob->Material.GetFloat("_Power"), 3.0f) << "RoundMeshV2 runs after RoundMesh";
  // Only RoundMesh is given a Direction, so this value shows that it ran too, although its Power
  // was overwritten. The three components are widened with a w of 0.
  EXPECT_EQ(blob->Material.GetVector("_Direction"), (engine::Vector4{0, 0, 1, 0}));
  // Offset is set on RoundMeshV2 alone.
  EXPECT_EQ(blob->Material.GetFloat("_Offset"), 0.5f);

  // The cast gives null both when the load fails and when the asset is of another type, so the one
  // assertion below covers both.
  auto* asset = dynamic_cast<framework::GradientObject*>(
      loader.LoadAsset("configs/sunset.json", "GradientObject", &error));
  ASSERT_NE(asset, nullptr) << error;
  ASSERT_EQ(asset->gradient.ColorKeys.size(), 2u);
  EXPECT_EQ(asset->gradient.Mode, engine::GradientMode::Fixed);
  // Fixed mode takes the colour of the next key instead of mixing. At 0.5 that is the key at time
  // 1, (0.2, 0, 0.4); a blend would give (0.6, 0.25, 0.2). The single alpha key keeps alpha at 1.
  EXPECT_EQ(asset->gradient.Evaluate(0.5f), (engine::Color{0.2f, 0, 0.4f, 1}));
}

// With no gradient in the file the asset still loads and keeps its default, which is white at the
// sampled time too.
TEST_F(HelperTypesInFiles, AnEmptyGradientAssetIsWhite) {
  Write("configs/empty.json", "{}");
  engine::SceneLoader loader(DataDir());
  std::string error;
  auto* asset = dynamic_cast<framework::GradientObject*>(
      loader.LoadAsset("configs/empty.json", "GradientObject", &error));
  ASSERT_NE(asset, nullptr) << error;
  EXPECT_EQ(asset->gradient.Evaluate(0.7f), engine::Color::White());
}

}  // namespace
