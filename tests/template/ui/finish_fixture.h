#pragma once
// Level scenes for the finish flow and HUD tests, read from scene text with the real loader:
// a system root with its services and the FinishLevelHandler, a win and a lose screen, a HUD
// (coin panel, level texts) and, on request, the demo HUD. Build list: "Loader", "Level1",
// "Level2", "Level3", every level built from the same text.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene_io/scene_loader.h"
#include "platform/ui/text.h"
#include "template/di/injected_mono.h"
#include "template/di/mono_di.h"
#include "template/ui/example.h"
#include "template/ui/finish_level_handler.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_stand_ins.h"

namespace ui_flow_test {

class FinishFlowTest : public testing_support::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads the level now and runs its first frame (the start protocol).
  void Enter(int buildIndex);
  void Fire(bool isWin, std::int32_t points, bool showPoints);
  void FireStartLevel();

  // nullptr (and a test failure) when the path names nothing.
  engine::SceneObject* Find(const std::string& path);
  bool Active(const std::string& path);
  std::string TextAt(const std::string& path);
  std::int32_t Stored(const char* key, std::int32_t absent = -999);
  void Store(const char* key, std::int32_t value);
  // Analytics reports that went out (publisher level events), one line each.
  std::vector<std::string> Reports() const;

  bool WithDemoHud = false;

 private:
  std::string LevelText() const;
  std::unique_ptr<engine::SceneLoader> _loader;
};

}  // namespace ui_flow_test
