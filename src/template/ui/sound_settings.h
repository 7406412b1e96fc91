#pragma once
// The sound and music switches of the settings panel, beside the haptics one: each stored in
// the preferences ("Sound", "Music": 0 is off; 1, any other value or no entry is on, so both
// are on for a new player) and handed to the engine's audio, which silences that category.
// Read at each scene's start, so they hold across scenes and restarts.
#include <string_view>

#include "platform/core/scene_object.h"
#include "template/di/injected_mono.h"

namespace engine {
class Engine;
}

namespace framework {

class SoundSettings : public InjectedMono {
 public:
  static constexpr std::string_view SoundId = "Sound";
  static constexpr std::string_view MusicId = "Music";

  // On unless stored as 0; on without a running engine.
  static bool IsSound();
  static bool IsMusic();
  // Store 1 or 0 at once and apply it to the running engine's audio.
  static void SetIsSound(bool value);
  static void SetIsMusic(bool value);
  // Both stored switches to the engine's audio.
  static void Apply(engine::Engine& engine);

  void OnSyncStart() override;

  // For the switches' controls.
  void OnEnableSound();
  void OnDisableSound();
  void OnEnableMusic();
  void OnDisableMusic();

  static void Describe(engine::TypeBuilder<SoundSettings>& t);

 private:
  void UpdateView();

  engine::Ref<engine::SceneObject> _soundOn;   // editor, required: shown while sound is on
  engine::Ref<engine::SceneObject> _soundOff;  // editor, required: shown while it is off
  engine::Ref<engine::SceneObject> _musicOn;   // editor, required
  engine::Ref<engine::SceneObject> _musicOff;  // editor, required
};

}  // namespace framework
