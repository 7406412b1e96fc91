#pragma once
// The game's sounds, each played on the game's own event: a drag taking a rope and the rope
// running out under it, a catch (hook and lifebuoy differ), the reel (a loop pitched by its
// speed, stopping with it), a body splashing into the water (louder the faster it falls), a
// tear, a shark turning to attack and its bite, a patient on the boat, the finish screens, a
// button press, the coins counting up; the sea and a calm music loop under it all, started
// once and kept across scenes. Sits on the settings UI of every level. Allocates nothing after
// its start.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/audio.h"
#include "project/configs/course_signals.h"
#include "project/configs/on_attach_rope.h"
#include "project/configs/play_signals.h"
#include "template/di/injected_mono.h"
#include "template/ui/finish_level_handler.h"
#include "template/ui/money_count_up.h"

namespace engine {
struct WaterEntry;
}

namespace game {

// The clips the game plays, by name (levels/sounds/NAME.ogg).
enum class Sound : std::uint8_t {
  Drag,
  PayOut,
  CatchHook,
  CatchLifebuoy,
  Reel,
  Splash,
  Tear,
  SharkAttack,
  Bite,
  Rescue,
  Win,
  Lose,
  Click,
  Coin,
  Sea,
  Music,
  Count
};
std::string_view SoundName(Sound sound);

class SoundFeedback : public framework::InjectedMono {
 public:
  // The reel's speed (m/s) at which its loop plays at its own pitch.
  static constexpr float kReelBaseSpeed = 3.0f;
  // Slower bodies enter the water without a splash; at kLoudSplashSpeed it is at full gain.
  static constexpr float kQuietSplashSpeed = 1.0f;
  static constexpr float kLoudSplashSpeed = 8.0f;
  // The coins' ticks are at least this far apart, seconds.
  static constexpr float kCoinInterval = 0.06f;

  void OnSyncStart() override;

  static void Describe(engine::TypeBuilder<SoundFeedback>& t);

 protected:
  void OnDestroy() override;

 private:
  struct ReelVoice {
    std::int32_t Rope = 0;
    engine::VoiceHandle Voice;
  };

  engine::VoiceHandle Play(Sound sound, float gain = 1.0f, float pitch = 1.0f);
  void StartLoop(Sound sound, float gain, engine::SoundCategory category);
  void OnAttach(OnAttachRope signal);
  void OnDrag(OnRopeDragStarted signal);
  void OnPaidOut(OnRopePaidOut signal);
  void OnReel(OnRopeReel signal);
  void OnTorn(OnRopeTorn signal);
  void OnAttack(OnSharkAttack signal);
  void OnKilled(OnPacientKilled signal);
  void OnRescued(OnPacientRescued signal);
  void OnScreen(framework::FinishLevelHandler::ScreenShownSignal signal);
  void OnCount(framework::MoneyCountUp::CountSignal signal);
  void OnSplash(const engine::WaterEntry& entry);
  void OnClick();

  engine::Audio* _audio = nullptr;
  std::array<engine::SoundId, static_cast<std::size_t>(Sound::Count)> _ids{};
  std::array<ReelVoice, 8> _reels{};
  double _lastCoin = -1;
};

}  // namespace game
