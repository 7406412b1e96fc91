#include "project/ui/sound_feedback.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/type_descriptor.h"
#include "platform/physics/water_volume.h"
#include "platform/ui/button.h"
#include "template/signal/signal_bus.h"

namespace game {
namespace {

constexpr std::array<std::string_view, static_cast<std::size_t>(Sound::Count)> kNames = {
    "drag", "payout", "catch_hook", "catch_lifebuoy", "reel",  "splash", "tear", "shark_attack",
    "bite", "rescue", "win",        "lose",           "click", "coin",   "sea",  "music"};

}  // namespace

std::string_view SoundName(Sound sound) { return kNames[static_cast<std::size_t>(sound)]; }

void SoundFeedback::OnSyncStart() {
  _audio = &GetScene().GetEngine().GetAudio();
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    _ids[i] = _audio->Find(kNames[i]);
  }
  StartLoop(Sound::Sea, 0.55f, engine::SoundCategory::Effect);
  StartLoop(Sound::Music, 0.6f, engine::SoundCategory::Music);
  if (SignalBus) {
    using framework::Callback;
    SignalBus->Sub(Callback<OnAttachRope>(*this, &SoundFeedback::OnAttach));
    SignalBus->Sub(Callback<OnRopeDragStarted>(*this, &SoundFeedback::OnDrag));
    SignalBus->Sub(Callback<OnRopePaidOut>(*this, &SoundFeedback::OnPaidOut));
    SignalBus->Sub(Callback<OnRopeReel>(*this, &SoundFeedback::OnReel));
    SignalBus->Sub(Callback<OnRopeTorn>(*this, &SoundFeedback::OnTorn));
    SignalBus->Sub(Callback<OnSharkAttack>(*this, &SoundFeedback::OnAttack));
    SignalBus->Sub(Callback<OnPacientKilled>(*this, &SoundFeedback::OnKilled));
    SignalBus->Sub(Callback<OnPacientRescued>(*this, &SoundFeedback::OnRescued));
    SignalBus->Sub(Callback<framework::FinishLevelHandler::ScreenShownSignal>(
        *this, &SoundFeedback::OnScreen));
    SignalBus->Sub(Callback<framework::MoneyCountUp::CountSignal>(*this, &SoundFeedback::OnCount));
  }
  // The water and the buttons tell their own listeners; each is guarded, as this component
  // may go before them.
  const engine::Ref<SoundFeedback> self(this);
  for (engine::WaterVolume* water : GetScene().FindObjectsOfType<engine::WaterVolume>()) {
    water->AddEnterListener([self](const engine::WaterEntry& entry) {
      if (SoundFeedback* s = self.Get()) {
        s->OnSplash(entry);
      }
    });
  }
  for (const auto& root : GetScene().Roots()) {
    for (engine::Button* button : root->GetComponentsInChildren<engine::Button>(true)) {
      button->OnClick.AddListener([self] {
        if (SoundFeedback* s = self.Get()) {
          s->OnClick();
        }
      });
    }
  }
}

void SoundFeedback::OnDestroy() {
  // The reel belongs to this scene's ropes; the sea and the music play on into the next.
  if (_audio) {
    for (ReelVoice& reel : _reels) {
      _audio->Stop(reel.Voice);
      reel = {};
    }
  }
}

engine::VoiceHandle SoundFeedback::Play(Sound sound, float gain, float pitch) {
  if (!_audio) {
    return {};
  }
  return _audio->Play(_ids[static_cast<std::size_t>(sound)], {gain, pitch});
}

void SoundFeedback::StartLoop(Sound sound, float gain, engine::SoundCategory category) {
  const engine::SoundId id = _ids[static_cast<std::size_t>(sound)];
  if (!_audio->IsPlaying(id)) {
    _audio->Play(id, {gain, 1.0f, true, category});
  }
}

void SoundFeedback::OnAttach(OnAttachRope signal) {
  Play(signal.Type == Data::AttachPointType::Lifebuoy ? Sound::CatchLifebuoy : Sound::CatchHook,
       0.9f);
}

void SoundFeedback::OnDrag(OnRopeDragStarted /*signal*/) { Play(Sound::Drag, 0.8f); }

void SoundFeedback::OnPaidOut(OnRopePaidOut /*signal*/) { Play(Sound::PayOut, 0.7f); }

void SoundFeedback::OnReel(OnRopeReel signal) {
  if (!_audio) {
    return;
  }
  ReelVoice* slot = nullptr;
  for (ReelVoice& reel : _reels) {
    if (reel.Voice && reel.Rope == signal.Rope) {
      slot = &reel;
      break;
    }
  }
  if (signal.Speed <= 0) {
    if (slot) {
      _audio->Stop(slot->Voice, 0.03f);
      *slot = {};
    }
    return;
  }
  const float pitch = std::clamp(signal.Speed / kReelBaseSpeed, 0.5f, 2.0f);
  if (slot) {
    _audio->SetPitch(slot->Voice, pitch);
    return;
  }
  for (ReelVoice& reel : _reels) {
    if (!_audio->IsPlaying(reel.Voice)) {
      reel.Rope = signal.Rope;
      reel.Voice = _audio->Play(_ids[static_cast<std::size_t>(Sound::Reel)], {0.6f, pitch, true});
      return;
    }
  }
}

void SoundFeedback::OnTorn(OnRopeTorn /*signal*/) { Play(Sound::Tear); }

void SoundFeedback::OnAttack(OnSharkAttack /*signal*/) { Play(Sound::SharkAttack, 0.85f); }

void SoundFeedback::OnKilled(OnPacientKilled /*signal*/) { Play(Sound::Bite); }

void SoundFeedback::OnRescued(OnPacientRescued /*signal*/) { Play(Sound::Rescue, 0.9f); }

void SoundFeedback::OnScreen(framework::FinishLevelHandler::ScreenShownSignal signal) {
  Play(signal.IsWin ? Sound::Win : Sound::Lose, 0.9f);
}

void SoundFeedback::OnCount(framework::MoneyCountUp::CountSignal /*signal*/) {
  const double now = GetScene().GetEngine().GetTime().UnscaledNow();
  if (_lastCoin >= 0 && now - _lastCoin < kCoinInterval) {
    return;
  }
  _lastCoin = now;
  Play(Sound::Coin, 0.8f);
}

void SoundFeedback::OnSplash(const engine::WaterEntry& entry) {
  if (entry.Speed < kQuietSplashSpeed) {
    return;
  }
  const float loud = std::min(1.0f, entry.Speed / kLoudSplashSpeed);
  // A heavier fall is a deeper splash.
  Play(Sound::Splash, 0.25f + 0.75f * loud, 1.15f - 0.3f * loud);
}

void SoundFeedback::OnClick() { Play(Sound::Click, 0.8f); }

void SoundFeedback::Describe(engine::TypeBuilder<SoundFeedback>& t) {
  t.Base<framework::InjectedMono>();
}

}  // namespace game
