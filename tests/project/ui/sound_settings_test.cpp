// The Sound and Music switches and the game's sounds: the stored switches (on for a new player)
// and their views, what each switch silences in the engine's audio, and sounds started by the
// game's own signals, through the switch.
#include "template/ui/sound_settings.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "project/ui/sound_feedback.h"
#include "tests/project/support/ui_level.h"

namespace controls_test {
namespace {

using engine::SoundCategory;
using engine::Vector2;
using framework::SoundSettings;

constexpr Vector2 kSoundSwitch{540, 1000};
constexpr Vector2 kMusicSwitch{540, 800};

class Sounds : public ui_level::UiLevelTest {
 protected:
  void SetUp() override {
    UiLevelTest::SetUp();
    // A short clip under every name the game plays.
    for (int i = 0; i < static_cast<int>(game::Sound::Count); ++i) {
      Audio().AddClip(std::string(game::SoundName(static_cast<game::Sound>(i))), 44100,
                      std::vector<float>(441, 0.1f), nullptr);
    }
    Audio().OnStart = [this](const engine::SoundStarted& s) { _started.emplace_back(s.Name); };
  }
  void TearDown() override {
    Audio().OnStart = nullptr;
    UiLevelTest::TearDown();
  }
  engine::Audio& Audio() { return GetEngine().GetAudio(); }

  void Build() {
    BeginLevel();
    engine::SceneObject& settings = AddPanel(Canvas(), "Settings");
    _soundOn = &AddImage(settings, "SoundOn", kSoundSwitch, {300, 100}).GetSceneObject();
    _soundOff = &AddImage(settings, "SoundOff", kSoundSwitch, {300, 100}).GetSceneObject();
    _musicOn = &AddImage(settings, "MusicOn", kMusicSwitch, {300, 100}).GetSceneObject();
    _musicOff = &AddImage(settings, "MusicOff", kMusicSwitch, {300, 100}).GetSceneObject();
    _switches = &settings.AddComponent<SoundSettings>();
    Set(*_switches, "_soundOn", _soundOn);
    Set(*_switches, "_soundOff", _soundOff);
    Set(*_switches, "_musicOn", _musicOn);
    Set(*_switches, "_musicOff", _musicOff);
    Bind(*_soundOn, &SoundSettings::OnDisableSound);
    Bind(*_soundOff, &SoundSettings::OnEnableSound);
    Bind(*_musicOn, &SoundSettings::OnDisableMusic);
    Bind(*_musicOff, &SoundSettings::OnEnableMusic);
    settings.AddComponent<game::SoundFeedback>();
    EndLevel();
  }
  void Bind(engine::SceneObject& control, void (SoundSettings::*operation)()) {
    auto& button = control.AddComponent<engine::Button>();
    SoundSettings* s = _switches;
    button.OnClick.AddListener([s, operation] { (s->*operation)(); });
  }
  void ExpectShows(bool sound, bool music) {
    EXPECT_EQ(_soundOn->ActiveSelf(), sound);
    EXPECT_EQ(_soundOff->ActiveSelf(), !sound);
    EXPECT_EQ(_musicOn->ActiveSelf(), music);
    EXPECT_EQ(_musicOff->ActiveSelf(), !music);
    EXPECT_EQ(Audio().CategoryEnabled(SoundCategory::Effect), sound);
    EXPECT_EQ(Audio().CategoryEnabled(SoundCategory::Music), music);
  }
  std::vector<std::string> TakeStarted() { return std::exchange(_started, {}); }

  SoundSettings* _switches = nullptr;
  engine::SceneObject* _soundOn = nullptr;
  engine::SceneObject* _soundOff = nullptr;
  engine::SceneObject* _musicOn = nullptr;
  engine::SceneObject* _musicOff = nullptr;
  std::vector<std::string> _started;
};

struct StoredCase {
  const char* Name;
  std::optional<int> Stored;
  bool On;
};

class StoredSound : public Sounds, public testing::WithParamInterface<StoredCase> {};

TEST_P(StoredSound, OnlyAStoredZeroIsOffAndTheSceneStartAppliesIt) {
  const StoredCase& c = GetParam();
  if (c.Stored) {
    Prefs().SetInt("Sound", *c.Stored);
    Prefs().SetInt("Music", *c.Stored);
  }
  Audio().SetCategoryEnabled(SoundCategory::Effect, !c.On);  // as the last scene left it
  Build();
  EXPECT_EQ(SoundSettings::IsSound(), c.On);
  EXPECT_EQ(SoundSettings::IsMusic(), c.On);
  ExpectShows(c.On, c.On);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredSound,
                         testing::Values(StoredCase{"FreshInstall", {}, true},
                                         StoredCase{"Zero", 0, false}, StoredCase{"One", 1, true},
                                         StoredCase{"Two", 2, true},
                                         StoredCase{"MinusOne", -1, true}),
                         [](const testing::TestParamInfo<StoredCase>& p) {
                           return std::string(p.param.Name);
                         });

TEST_F(Sounds, EachSwitchStoresItsValueSilencesItsOwnCategoryAndTheViewFollows) {
  Build();
  TapAt(kSoundSwitch);
  EXPECT_EQ(Prefs().GetInt("Sound", -7), 0);
  ExpectShows(false, true);
  TapAt(kMusicSwitch);
  EXPECT_EQ(Prefs().GetInt("Music", -7), 0);
  ExpectShows(false, false);
  TapAt(kSoundSwitch);
  EXPECT_EQ(Prefs().GetInt("Sound", -7), 1);
  ExpectShows(true, false);
}

TEST_F(Sounds, TheLevelsSignalsStartTheirSoundsAndTheSoundSwitchSilencesThem) {
  Build();
  EXPECT_EQ(TakeStarted(), (std::vector<std::string>{"sea", "music"}));
  Bus().Fire(game::OnAttachRope{{}, game::Data::AttachPointType::Lifebuoy});
  Bus().Fire(game::OnAttachRope{{}, game::Data::AttachPointType::Hook});
  Bus().Fire(game::OnRopeTorn{});
  Bus().Fire(game::OnPacientKilled{});
  Bus().Fire(framework::FinishLevelHandler::ScreenShownSignal{{}, false});
  EXPECT_EQ(TakeStarted(),
            (std::vector<std::string>{"catch_lifebuoy", "catch_hook", "tear", "bite", "lose"}));
  TapAt(kSoundSwitch);
  TakeStarted();
  Bus().Fire(game::OnAttachRope{});
  Bus().Fire(game::OnRopeTorn{});
  EXPECT_TRUE(TakeStarted().empty()) << "the sound is off";
}

TEST_F(Sounds, AReelLoopFollowsItsRopesSpeedAndStopsWithIt) {
  Build();
  TakeStarted();
  Bus().Fire(game::OnRopeReel{{}, 7, 3.0f});
  Bus().Fire(game::OnRopeReel{{}, 7, 6.0f});  // faster: the same voice, higher
  Bus().Fire(game::OnRopeReel{{}, 9, 1.5f});  // another rope: its own loop
  EXPECT_EQ(TakeStarted(), (std::vector<std::string>{"reel", "reel"}));
  EXPECT_TRUE(Audio().IsPlaying(Audio().Find("reel")));
  Bus().Fire(game::OnRopeReel{{}, 7, 0.0f});
  Bus().Fire(game::OnRopeReel{{}, 9, 0.0f});
  Audio().Render(nullptr, 44100 / 10);
  EXPECT_FALSE(Audio().IsPlaying(Audio().Find("reel"))) << "gone within a tenth of a second";
  EXPECT_TRUE(Audio().IsPlaying(Audio().Find("music")));
}

}  // namespace
}  // namespace controls_test
