// Settings and haptics: the stored switch and its views, the panel's opening and closing on a
// release outside the UI, the opening control's life over a level, the privacy link through the
// platform's opener, and the haptic calls of a catch and a finish.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sdk/game_settings.h"
#include "platform/sdk/sdk_recorder.h"
#include "project/ui/haptic_feedback.h"
#include "template/ui/haptic_handler.h"
#include "template/ui/settings_handler.h"
#include "template/ui/ui_helper.h"
#include "tests/project/support/ui_level.h"

namespace controls_test {
namespace {

using engine::Vector2;
using framework::SettingsHandler;

// The first three points both place the images in Build and aim the taps, so a moved control takes
// its tap along. kPanelBackground must lie on the background but off the switch and the link, and
// kWorld off every image, or the open and close checks test the wrong thing.
constexpr Vector2 kOpenControl{100, 1800};
constexpr Vector2 kHapticSwitch{540, 1000};
constexpr Vector2 kPrivacyLink{540, 850};
constexpr Vector2 kPanelBackground{700, 1100};
constexpr Vector2 kWorld{540, 300};
// Compared as a whole line, so a change in one argument of the haptic call fails the tests that
// use it.
constexpr const char* kLightImpact =
    "Haptics.PlayImpact(impact=light, vibrateFallback=false, controllerRumble=false, "
    "host=none, controllerId=-1)";

// Counts the frames in which the game saw a pointer release.
class ReleaseProbe : public engine::Component {
 public:
  int Releases = 0;

 protected:
  // Polling adds at most one per frame, however many releases that frame holds.
  void Update() override { Releases += GetScene().GetEngine().GetInput().GetPointerUp() ? 1 : 0; }
};

class Settings : public ui_level::UiLevelTest {
 protected:
  void SetUp() override {
    UiLevelTest::SetUp();
    // The recorder is static and outlives a test, so calls left by an earlier one would spoil the
    // exact comparisons.
    engine::SdkRecorder::Clear();
  }
  void TearDown() override {
    // The settings path is static too. The privacy test points it into a folder that is gone once
    // its body ends, so it is reset here for the next test.
    engine::GameSettings::SetFile({});
    engine::SdkRecorder::Clear();
    UiLevelTest::TearDown();
  }

  // The settings UI as the prefab lays it out: the opening control, and the panel with the
  // two switch states (each a control flipping it) and the privacy link.
  void Build(const std::string& url = "") {
    // A test that needs a stored switch value writes it before Build, since the views are expected
    // to match as soon as Build returns.
    BeginLevel();
    engine::SceneObject& settings = AddPanel(Canvas(), "Settings");
    _root = &AddImage(settings, "Open", kOpenControl, {140, 140}).GetSceneObject();
    _view = &AddPanel(settings, "Panel");
    AddImage(*_view, "Background", {540, 1000}, {800, 500});
    // Both states sit on the same spot, so one tap point serves for either and reaches the one
    // that is active.
    _on = &AddImage(*_view, "HapticOn", kHapticSwitch, {300, 100}).GetSceneObject();
    _off = &AddImage(*_view, "HapticOff", kHapticSwitch, {300, 100}).GetSceneObject();
    engine::SceneObject& privacy =
        AddImage(*_view, "Privacy", kPrivacyLink, {300, 80}).GetSceneObject();
    _handler = &settings.AddComponent<SettingsHandler>();
    Set(*_handler, "_view", _view);
    Set(*_handler, "_root", _root);
    Set(*_handler, "_hapticOn", _on);
    Set(*_handler, "_hapticOff", _off);
    // Without an argument the field is not written, and the privacy test then expects the address
    // from the game settings file.
    if (!url.empty()) {
      SetText(*_handler, "_url", url);
    }
    // Bind copies _handler as it stands, so the component has to be added before this. The view
    // that shows "on" carries the operation that turns haptics off, and the other way round.
    Bind(*_root, &SettingsHandler::OpenView);
    Bind(*_on, &SettingsHandler::OnDisableHaptic);
    Bind(*_off, &SettingsHandler::OnEnableHaptic);
    Bind(privacy, &SettingsHandler::OpenPrivacyPolicy);
    _probe = &GetScene().CreateObject("Probe").AddComponent<ReleaseProbe>();
    settings.AddComponent<game::HapticFeedback>();
    EndLevel();
    // Addresses are collected in _opened instead of being opened. The listener belongs to the
    // current engine, so Build installs it again after a new SetUp.
    GetEngine().GetApplication().SetUrlOpener(
        [this](const std::string& address) { _opened.push_back(address); });
  }
  void Bind(engine::SceneObject& control, void (SettingsHandler::*operation)()) {
    auto& button = control.AddComponent<engine::Button>();
    SettingsHandler* handler = _handler;
    button.OnClick.AddListener([handler, operation] { (handler->*operation)(); });
  }
  // The panel's views agree with the switch.
  void ExpectSwitchShows(bool on) {
    // Exactly one view may be active: both at once would overlap, and with neither there would be
    // nothing to tap.
    EXPECT_EQ(_on->ActiveSelf(), on);
    EXPECT_EQ(_off->ActiveSelf(), !on);
  }
  // Matches the call's name alone; the arguments are checked where whole lines are compared with
  // kLightImpact.
  static std::size_t Impacts() { return engine::SdkRecorder::Count("Haptics.PlayImpact("); }

  // These pointers do not own their objects. They are null until Build, and after a TearDown they
  // must not be used until Build has filled them again.
  SettingsHandler* _handler = nullptr;
  engine::SceneObject* _root = nullptr;
  engine::SceneObject* _view = nullptr;
  engine::SceneObject* _on = nullptr;
  engine::SceneObject* _off = nullptr;
  ReleaseProbe* _probe = nullptr;
  std::vector<std::string> _opened;
};

struct StoredCase {
  const char* Name;
  // No value means the key is never written, which is a different case from a stored 0.
  std::optional<int> Stored;
  bool On;
};

class StoredHaptic : public Settings, public testing::WithParamInterface<StoredCase> {};

// The values 2 and -1 pin the rule down: the switch is on when the stored number equals 1, not
// whenever it is nonzero.
TEST_P(StoredHaptic, OnlyAStoredOneIsOn) {
  const StoredCase& c = GetParam();
  if (c.Stored) {
    Prefs().SetInt("Haptic", *c.Stored);
  }
  Build();
  EXPECT_EQ(SettingsHandler::IsHaptic(), c.On);
  ExpectSwitchShows(c.On);
  framework::HapticHandler::SmallHaptic();
  // One copy of the line when on, none when off. Comparing the full recording also shows that
  // building the UI plays nothing.
  const std::vector<std::string> expected(c.On ? 1 : 0, kLightImpact);
  EXPECT_EQ(engine::SdkRecorder::Lines(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredHaptic,
                         testing::Values(StoredCase{"FreshInstall", {}, false},
                                         StoredCase{"Zero", 0, false}, StoredCase{"One", 1, true},
                                         StoredCase{"Two", 2, false},
                                         StoredCase{"MinusOne", -1, false}),
                         [](const testing::TestParamInfo<StoredCase>& p) {
                           // The name becomes part of the test's name, so it must be unique and
                           // hold no spaces or punctuation.
                           return std::string(p.param.Name);
                         });

TEST_F(Settings, TheSwitchControlsStoreOneAndZeroAndTheViewFollows) {
  Build();
  StartLevel();
  TapAt(kOpenControl);
  ASSERT_TRUE(_handler->IsOpen());
  TapAt(kHapticSwitch);  // the "off" view is the one showing: it switches on
  // The default -7 is never stored, so a missing key cannot pass for a stored 0 or 1.
  EXPECT_EQ(Prefs().GetInt("Haptic", -7), 1);
  ExpectSwitchShows(true);
  framework::HapticHandler::SmallHaptic();
  EXPECT_EQ(Impacts(), 1u);
  TapAt(kHapticSwitch);
  EXPECT_EQ(Prefs().GetInt("Haptic", -7), 0);
  ExpectSwitchShows(false);
  framework::HapticHandler::SmallHaptic();
  // The count runs over the whole test, so it stays at the 1 from the first impact.
  EXPECT_EQ(Impacts(), 1u) << "silent once off";
  EXPECT_TRUE(_handler->IsOpen()) << "releases on the panel's own controls leave it open";
}

TEST_F(Settings, ThePanelOpensOnItsControlClosesOnTheWorldAndTheReleaseStillReachesTheGame) {
  Build();
  StartLevel();
  EXPECT_FALSE(_view->ActiveSelf());
  TapAt(kOpenControl);
  EXPECT_TRUE(_view->ActiveSelf()) << "the release that opened it does not close it";
  TapAt(kPanelBackground);
  EXPECT_TRUE(_view->ActiveSelf());
  // Taken just before the tap, because the two earlier taps were counted as well.
  const int before = _probe->Releases;
  TapAt(kWorld);
  EXPECT_FALSE(_view->ActiveSelf());
  EXPECT_FALSE(_handler->IsOpen());
  EXPECT_EQ(_probe->Releases, before + 1) << "the game saw that release too";
  // A second release on the world must leave a closed panel closed, so closing is not a toggle.
  TapAt(kWorld);
  EXPECT_FALSE(_view->ActiveSelf());
}

// Esc on the desktop, Back on a phone: it closes an open panel, and with none open it leaves
// the level alone (no panel opens, play goes on).
TEST_F(Settings, BackClosesAnOpenPanelAndDoesNothingElse) {
  Build();
  StartLevel();
  auto back = [&] {
    GetEngine().GetInput().QueueKeyDown(engine::KeyCode::Escape);
    StepFrames(1);
    GetEngine().GetInput().QueueKeyUp(engine::KeyCode::Escape);
    StepFrames(1);
  };
  TapAt(kOpenControl);
  ASSERT_TRUE(_handler->IsOpen());
  back();
  EXPECT_FALSE(_handler->IsOpen());
  EXPECT_FALSE(_view->ActiveSelf());
  back();
  EXPECT_FALSE(_handler->IsOpen()) << "Back never opens it";
  EXPECT_FALSE(_view->ActiveSelf());
  EXPECT_TRUE(_root->ActiveSelf()) << "the opening control stays for play";
  TapAt(kOpenControl);
  EXPECT_TRUE(_handler->IsOpen()) << "it still opens after a Back";
}

// OpenView flips the panel. It is called directly here, so no pointer release can be what closes
// it.
TEST_F(Settings, OpenViewTwiceClosesThePanelAgain) {
  Build();
  _handler->OpenView();
  EXPECT_TRUE(_view->ActiveSelf());
  _handler->OpenView();
  EXPECT_FALSE(_view->ActiveSelf());
  EXPECT_FALSE(_handler->IsOpen());
}

TEST_F(Settings, TheOpeningControlShowsOnlyDuringPlayAndAnOpenPanelOutlivesTheLevel) {
  Build();
  EXPECT_FALSE(_root->ActiveSelf()) << "hidden on the start menu";
  EXPECT_FALSE(_view->ActiveSelf());
  StartLevel();
  EXPECT_TRUE(_root->ActiveSelf());
  _handler->OpenView();
  framework::FinishLevelHandler::FinishSignal lost;
  Bus().Fire(lost);
  EXPECT_FALSE(_root->ActiveSelf());
  EXPECT_TRUE(_view->ActiveSelf()) << "the finish leaves the panel as it is";
}

TEST_F(Settings, ThePrivacyLinkOpensTheGameSettingsAddressThroughTheOpener) {
  testing_support::TempDir dir;
  const auto file = dir.Path() / "game_settings.json";
  {
    std::FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(R"({"privacyPolicyUrl": "https://buoyline.example.com/privacy"})", f);
    std::fclose(f);
  }
  // The file is written and closed first, so its full text is on disk before anything reads it.
  engine::GameSettings::SetFile(file);
  Build();
  StartLevel();
  TapAt(kOpenControl);
  TapAt(kPrivacyLink);
  EXPECT_EQ(_opened, std::vector<std::string>{"https://buoyline.example.com/privacy"});
}

TEST_F(Settings, AnAddressThatIsNotAPlainWebAddressIsNeverHandedToTheOpener) {
  for (const std::string url :
       {"file:///etc/passwd", "javascript:alert(1)", "https://a.example/ x", "-h https://a.b"}) {
    SCOPED_TRACE(url);
    // The framework has already run SetUp once and runs TearDown after the body, so each round
    // starts with TearDown to keep the calls paired.
    TearDown();
    SetUp();
    Build(url);
    _handler->OpenPrivacyPolicy();
    EXPECT_TRUE(_opened.empty());
  }
}

TEST_F(Settings, UiHelperSeesTheUiUnderThePointerOnly) {
  Build();
  StartLevel();
  TapAt(kOpenControl);
  // The pointer is held down, not tapped, and a frame is stepped after each move so that the
  // helper sees the new position.
  PressAt(kHapticSwitch);
  StepFrames(1);
  EXPECT_TRUE(framework::UiHelper::IsOnUi());
  EXPECT_FALSE(framework::UiHelper::RaycastMouse().empty());
  ReleaseAt(kWorld);
  StepFrames(1);
  EXPECT_FALSE(framework::UiHelper::IsOnUi());
  EXPECT_TRUE(framework::UiHelper::RaycastMouse().empty());
}

TEST_F(Settings, ACatchAndAFinishPlayALightImpactWhenTheSwitchIsOn) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on ? "on" : "off");
    TearDown();
    SetUp();
    Prefs().SetInt("Haptic", on ? 1 : 0);
    Build();
    StartLevel();
    Catch();
    EXPECT_EQ(Impacts(), on ? 1u : 0u);
    framework::FinishLevelHandler::FinishSignal win;
    win.IsWin = true;
    Bus().Fire(win);
    // When on, the catch gives the first line and the finish the second, making 2; when off,
    // neither adds one.
    const std::vector<std::string> expected(on ? 2 : 0, kLightImpact);
    EXPECT_EQ(engine::SdkRecorder::Lines(), expected);
  }
}

}  // namespace
}  // namespace controls_test
