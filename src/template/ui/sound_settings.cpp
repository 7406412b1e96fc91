#include "template/ui/sound_settings.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/type_descriptor.h"

namespace framework {
namespace {

bool IsOn(std::string_view key) {
  return !engine::Engine::HasCurrent() ||
         engine::Engine::Current().GetPreferences().GetInt(key, 1) != 0;
}

void Store(std::string_view key, bool value) {
  if (!engine::Engine::HasCurrent()) {
    engine::Log::Warning("SoundSettings: no running engine, the switch is not stored");
    return;
  }
  engine::Engine& e = engine::Engine::Current();
  e.GetPreferences().SetInt(key, value ? 1 : 0);
  SoundSettings::Apply(e);
}

void Show(const engine::Ref<engine::SceneObject>& on, const engine::Ref<engine::SceneObject>& off,
          bool value) {
  if (on) {
    on->SetActive(value);
  }
  if (off) {
    off->SetActive(!value);
  }
}

}  // namespace

bool SoundSettings::IsSound() { return IsOn(SoundId); }
bool SoundSettings::IsMusic() { return IsOn(MusicId); }
void SoundSettings::SetIsSound(bool value) { Store(SoundId, value); }
void SoundSettings::SetIsMusic(bool value) { Store(MusicId, value); }

void SoundSettings::Apply(engine::Engine& engine) {
  const engine::Preferences& prefs = engine.GetPreferences();
  engine.GetAudio().SetCategoryEnabled(engine::SoundCategory::Effect,
                                       prefs.GetInt(SoundId, 1) != 0);
  engine.GetAudio().SetCategoryEnabled(engine::SoundCategory::Music, prefs.GetInt(MusicId, 1) != 0);
}

void SoundSettings::OnSyncStart() {
  if (!_soundOn || !_soundOff || !_musicOn || !_musicOff) {
    engine::Log::Error("SoundSettings on " + GetSceneObject().Path() +
                       ": _soundOn, _soundOff, _musicOn and _musicOff must be set");
  }
  Apply(GetScene().GetEngine());
  UpdateView();
}

void SoundSettings::UpdateView() {
  Show(_soundOn, _soundOff, IsSound());
  Show(_musicOn, _musicOff, IsMusic());
}

void SoundSettings::OnEnableSound() {
  SetIsSound(true);
  UpdateView();
}

void SoundSettings::OnDisableSound() {
  SetIsSound(false);
  UpdateView();
}

void SoundSettings::OnEnableMusic() {
  SetIsMusic(true);
  UpdateView();
}

void SoundSettings::OnDisableMusic() {
  SetIsMusic(false);
  UpdateView();
}

void SoundSettings::Describe(engine::TypeBuilder<SoundSettings>& t) {
  t.Base<InjectedMono>();
  t.Field("_soundOn", &SoundSettings::_soundOn);
  t.Field("_soundOff", &SoundSettings::_soundOff);
  t.Field("_musicOn", &SoundSettings::_musicOn);
  t.Field("_musicOff", &SoundSettings::_musicOff);
  t.Operation("OnEnableSound", &SoundSettings::OnEnableSound);
  t.Operation("OnDisableSound", &SoundSettings::OnDisableSound);
  t.Operation("OnEnableMusic", &SoundSettings::OnEnableMusic);
  t.Operation("OnDisableMusic", &SoundSettings::OnDisableMusic);
}

}  // namespace framework
