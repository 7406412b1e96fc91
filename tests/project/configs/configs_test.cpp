/*
 * Checks that the rope settings have the same values however they are obtained: by construction,
 * from the shipped asset, or through a SystemConfigs that has no asset. ExpectDefaults holds the
 * one table of expected numbers, so a changed default must be changed in the class, in the shipped
 * JSON and here together. A further test loads a scene whose SystemConfigs points at another asset
 * and reads the result through ValuesOf.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/scene_io/scene_loader.h"
#include "tests/project/support/reel_fixture.h"

namespace reel_test {
namespace {

void ExpectDefaults(const game::GeneralConfigs& c) {
  EXPECT_FLOAT_EQ(c.HookSpeed, 5.0f);
  EXPECT_FLOAT_EQ(c.ResetRopeSpeed, 10.0f);
  EXPECT_FLOAT_EQ(c.ElongationSpeed, 5.0f);
  EXPECT_FLOAT_EQ(c.ElongationSrain, 1.07f);
  EXPECT_FLOAT_EQ(c.ShorteningSpeed, 2.0f);
  EXPECT_FLOAT_EQ(c.ShorteningSrain, 1.05f);
  EXPECT_FLOAT_EQ(c.MaxAttachDistance, 1.0f);
  EXPECT_FLOAT_EQ(c.AttachResizeStrain, 1.25f);
  EXPECT_FLOAT_EQ(c.PullRopeSpeed, 3.0f);
  EXPECT_FLOAT_EQ(c.AttachOffset, 0.3f);
}

TEST(GeneralConfigs, ConstructionGivesTheDefaults) { ExpectDefaults(game::GeneralConfigs{}); }

TEST(GeneralConfigs, TheShippedAssetHoldsTheDefaults) {
  // A plain TEST has no fixture to prepare anything, so the types are registered here before the
  // loader has to resolve one by name.
  level_builder::RegisterTypes();
  // Built from this source file's compile-time path, three directories up, so the source tree must
  // still be in that place when the test runs.
  const std::filesystem::path levels =
      std::filesystem::path(__FILE__).parent_path() / "../../../levels";
  engine::SceneLoader loader(levels);
  std::string error;
  engine::Object* asset = loader.LoadAsset("configs/general.json", "GeneralConfigs", &error);
  ASSERT_NE(asset, nullptr) << error;
  auto* configs = dynamic_cast<game::GeneralConfigs*>(asset);
  ASSERT_NE(configs, nullptr);
  ExpectDefaults(*configs);
}

class SystemConfigsTest : public ReelTest {};

TEST_F(SystemConfigsTest, ASceneFileSetsTheAssetReference) {
  testing_support::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "configs");
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the loader opens it.
  std::ofstream(dir.Path() / "configs" / "tuned.json")
      << R"({ "HookSpeed": 7.5, "PullRopeSpeed": 1.25 })";
  engine::SceneLoader loader(dir.Path());
  // The asset path inside the scene is relative to the loader's root, here the temporary
  // directory.
  const std::string scene =
      R"({ "objects": [ { "name": "System", "components": [ { "type": "MonoDI" },
      { "type": "SystemConfigs", "fields": { "GeneralConfigs": { "asset": "configs/tuned.json", "type": "GeneralConfigs" } } } ] } ] })";
  std::string error;
  ASSERT_TRUE(loader.LoadFromText(GetScene(), scene, "tuned_scene.json", &error)) << error;
  auto* holder = GetScene().FindObjectOfType<game::SystemConfigs>();
  ASSERT_NE(holder, nullptr);
  const game::GeneralConfigs& values = game::SystemConfigs::ValuesOf(holder);
  EXPECT_FLOAT_EQ(values.HookSpeed, 7.5f);
  EXPECT_FLOAT_EQ(values.PullRopeSpeed, 1.25f);
  EXPECT_FLOAT_EQ(values.ResetRopeSpeed, 10.0f) << "fields the file leaves out keep their defaults";
}

TEST_F(SystemConfigsTest, WithoutAnAssetReadersGetTheDefaults) {
  // A null holder and a holder without an asset both fall back to the defaults, so readers need no
  // check of their own.
  ExpectDefaults(game::SystemConfigs::ValuesOf(nullptr));
  game::SystemConfigs& holder = GetScene().CreateObject("Bare").AddComponent<game::SystemConfigs>();
  ExpectDefaults(game::SystemConfigs::ValuesOf(&holder));
}

}  // namespace
}  // namespace reel_test
