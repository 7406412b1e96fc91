#include "finish_fixture.h"

#include "platform/core/register_core_types.h"
#include "platform/sdk/attribution_sdk.h"
#include "platform/sdk/game_analytics_sdk.h"
#include "platform/sdk/publisher_sdk.h"
#include "platform/sdk/sdk_recorder.h"
#include "platform/sdk/social_sdk.h"
#include "platform/ui/register_ui_types.h"
#include "template/analytics/analytics_sdk_provider.h"
#include "template/analytics/register_analytics_types.h"
#include "template/di/register_framework_types.h"
#include "template/levels/register_level_types.h"
#include "template/signal/signal_bus.h"
#include "template/ui/register_ui_screen_types.h"
#include "template/ui/start_menu.h"

namespace ui_flow_test {
namespace {

// The flag keeps registration to one run per process, although SetUp calls this for every test.
void RegisterTypes() {
  static bool done = false;
  if (done) {
    return;
  }
  done = true;
  engine::RegisterCoreTypes();
  engine::RegisterUiTypes();
  framework::RegisterFrameworkTypes();
  framework::RegisterAnalyticsTypes();
  framework::RegisterLevelTypes();
  framework::RegisterUiScreenTypes();
  testing_support::RegisterGameStandIns();
}

// The handler's fields name objects under Screens, which comes later in the assembled text.
// Renaming an object there means changing the paths here too.
const char* kSystemRoot = R"(
  { "name": "System",
    "components": [ { "type": "MonoDI" }, { "type": "WaitSystem" }, { "type": "GameCore" },
      { "type": "SystemConfigs" }, { "type": "SceneProgression" }, { "type": "MoneySystem" },
      { "type": "AnalyticsHandler" },
      { "type": "FinishLevelHandler",
        "fields": { "_success": { "object": "Screens/Win", "component": "FinishView" },
                    "_fail": { "object": "Screens/Lose", "component": "FinishView" } } } ] })";

// Each FinishView sits on the parent of the panel it controls, so hiding the panel leaves the
// view's own object active. The screens differ on purpose: Win has an earned amount and a balance
// that counts up, while Lose has an Earn object without a text. The _onPress entries bind by
// operation name, next for a win and replay for a loss.
const char* kScreens = R"(
  { "name": "Screens", "components": [ { "type": "Canvas" }, { "type": "GraphicRaycaster" } ],
    "children": [
      { "name": "Win",
        "components": [ { "type": "FinishView", "fields": {
            "_view": { "object": "Screens/Win/Panel" },
            "_earn": { "object": "Screens/Win/Panel/Earn" },
            "_earnText": { "object": "Screens/Win/Panel/Earn/Amount", "component": "Text" },
            "_levelText": { "object": "Screens/Win/Panel/Caption", "component": "Text" },
            "_onPress": [ { "object": "System", "component": "FinishLevelHandler",
                            "operation": "OnPressNext" } ] } } ],
        "children": [ { "name": "Panel", "children": [
            { "name": "Earn", "children": [
                { "name": "Amount", "components": [ { "type": "Text" } ] } ] },
            { "name": "Caption", "components": [ { "type": "Text" } ] },
            { "name": "Balance", "components": [ { "type": "Text" }, { "type": "MoneyCountUp" } ] }
          ] } ] },
      { "name": "Lose",
        "components": [ { "type": "FinishView", "fields": {
            "_view": { "object": "Screens/Lose/Panel" },
            "_earn": { "object": "Screens/Lose/Panel/Earn" },
            "_levelText": { "object": "Screens/Lose/Panel/Caption", "component": "Text" },
            "_onPress": [ { "object": "System", "component": "FinishLevelHandler",
                            "operation": "OnPressReplay" } ] } } ],
        "children": [ { "name": "Panel", "children": [
            { "name": "Earn" }, { "name": "Caption", "components": [ { "type": "Text" } ] } ] } ] }
    ] })";

// The two LevelText objects cover both forms of the level caption, with the prefix and, through
// _usePrefix, without it.
const char* kHud = R"(
  { "name": "Hud",
    "components": [ { "type": "Canvas" },
                    { "type": "MoneyView", "fields": { "_root": { "object": "Hud/Coins" } } } ],
    "children": [
      { "name": "Coins", "children": [
          { "name": "Amount", "components": [ { "type": "Text" }, { "type": "MoneyText" } ] } ] },
      { "name": "Level", "components": [ { "type": "Text" }, { "type": "LevelText" } ] },
      { "name": "Number", "components": [ { "type": "Text" },
          { "type": "LevelText", "fields": { "_usePrefix": false } } ] } ] })";

// Starts with a comma because it is appended after the last regular root. Leaving it out therefore
// leaves no stray comma in the list.
const char* kDemoHud = R"(,
  { "name": "DemoHud",
    "components": [ { "type": "Example",
                      "fields": { "_text": { "object": "DemoHud/Canvas/Status", "component": "Text" } } } ],
    "children": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ],
                    "children": [ { "name": "Status", "components": [ { "type": "Text" } ] } ] } ] })";

}  // namespace

void FinishFlowTest::SetUp() {
  EngineTest::SetUp();
  RegisterTypes();
  engine::SocialSdk::Reset();
  engine::PublisherSdk::Reset();
  engine::GameAnalyticsSdk::Reset();
  engine::AttributionSdk::Reset();
  framework::AnalyticsSdkProvider::ResetRunState();
  // Cleared after the resets, so a test starts with no recorded lines.
  engine::SdkRecorder::Clear();
  _loader = std::make_unique<engine::SceneLoader>(DataDir());
  GetEngine().SetBuildList({{"Loader", ""}, {"Level1", ""}, {"Level2", ""}, {"Level3", ""}});
  // The text is produced when a scene loads, not here, so a test can still set WithDemoHud in its
  // body as long as it does so before Enter. All build entries get the same text and differ only
  // in name and index.
  GetEngine().SetSceneBuilder([this](engine::Scene& scene, const engine::BuildEntry& entry) {
    return _loader->LoadFromText(scene, LevelText(), entry.Name + ".json");
  });
}

void FinishFlowTest::TearDown() {
  engine::SdkRecorder::Clear();
  EngineTest::TearDown();
}

std::string FinishFlowTest::LevelText() const {
  return std::string("{ \"objects\": [") + kSystemRoot + "," + kScreens + "," + kHud +
         (WithDemoHud ? kDemoHud : "") + "] }";
}

// A failed assertion leaves only this function; the calling test goes on. The check on the roots
// catches a load that reports success but leaves an empty scene.
void FinishFlowTest::Enter(int buildIndex) {
  ASSERT_TRUE(GetEngine().LoadSceneNow(buildIndex));
  ASSERT_NE(GetScene().Roots().size(), 0u) << "the level did not load";
  StepFrames(1);
}

void FinishFlowTest::Fire(bool isWin, std::int32_t points, bool showPoints) {
  framework::FinishLevelHandler::FinishSignal s;
  s.IsWin = isWin;
  s.AmountOfPoints = points;
  s.ShowPoints = showPoints;
  framework::MonoDI::InstanceIn(GetScene())->Signal().Fire(s);
}

void FinishFlowTest::FireStartLevel() {
  framework::MonoDI::InstanceIn(GetScene())->Signal().Fire(framework::StartMenu::OnStartLevel{});
}

engine::SceneObject* FinishFlowTest::Find(const std::string& path) {
  engine::SceneObject* o = GetScene().FindObject(path);
  if (!o) {
    ADD_FAILURE() << "no object " << path;
  }
  return o;
}

// A missing path counts as inactive, but Find has already recorded a failure, so a misspelt path
// cannot slip through an expectation of false.
bool FinishFlowTest::Active(const std::string& path) {
  engine::SceneObject* o = Find(path);
  return o && o->ActiveInHierarchy();
}

std::string FinishFlowTest::TextAt(const std::string& path) {
  engine::SceneObject* o = Find(path);
  engine::Text* text = o ? o->GetComponent<engine::Text>() : nullptr;
  // Only an object without a Text is reported here, because Find has already reported a missing
  // object. In both cases the caller gets an empty string.
  if (o && !text) {
    ADD_FAILURE() << "no Text on " << path;
  }
  return text ? text->GetText() : std::string();
}

// The value given as absent comes back when the key was never stored, which keeps a missing entry
// apart from a real zero.
std::int32_t FinishFlowTest::Stored(const char* key, std::int32_t absent) {
  return GetEngine().GetPreferences().GetInt(key, absent);
}

void FinishFlowTest::Store(const char* key, std::int32_t value) {
  GetEngine().GetPreferences().SetInt(key, value);
}

std::vector<std::string> FinishFlowTest::Reports() const {
  std::vector<std::string> out;
  for (const std::string& line : engine::SdkRecorder::Lines()) {
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test. It keeps starts, completions, failures and restarts alike, in recorded order.
    if (line.rfind("Publisher.Level", 0) == 0) {
      out.push_back(line);
    }
  }
  return out;
}

}  // namespace ui_flow_test
