#include "template/ui/settings_handler.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/type_descriptor.h"
#include "platform/sdk/game_settings.h"
#include "template/signal/signal_bus.h"
#include "template/ui/ui_helper.h"

namespace framework {

bool SettingsHandler::IsHaptic() {
  if (!engine::Engine::HasCurrent()) {
    return false;
  }
  // Only a stored 1 counts as on; a key not yet stored reads as 0, so haptics start switched off.
  return engine::Engine::Current().GetPreferences().GetInt(HapticId, 0) == 1;
}

void SettingsHandler::SetIsHaptic(bool value) {
  if (!engine::Engine::HasCurrent()) {
    engine::Log::Warning("SettingsHandler: no running engine, the haptics switch is not stored");
    return;
  }
  engine::Engine::Current().GetPreferences().SetInt(HapticId, value ? 1 : 0);
}

void SettingsHandler::OnSyncStart() {
  // Logs and carries on: the later methods test each reference themselves, so the parts that are
  // set still work.
  if (!_view || !_hapticOn || !_hapticOff) {
    engine::Log::Error("SettingsHandler on " + GetSceneObject().Path() +
                       ": _view, _hapticOn and _hapticOff must be set");
  }
  CloseView();
  UpdateView();
  // _root is not part of the check above; when it is empty, SetRootActive skips it without a
  // message.
  SetRootActive(false);
  if (SignalBus) {
    SignalBus->Sub(Callback<StartMenu::OnStartLevel>(*this, &SettingsHandler::OnStart));
    SignalBus->Sub(
        Callback<FinishLevelHandler::FinishSignal>(*this, &SettingsHandler::OnFinishLevel));
  }
}

void SettingsHandler::OnStart(StartMenu::OnStartLevel /*signal*/) { SetRootActive(true); }

// The panel itself stays as it is: only the opening control leaves the screen.
void SettingsHandler::OnFinishLevel(FinishLevelHandler::FinishSignal /*signal*/) {
  SetRootActive(false);
}

void SettingsHandler::LateUpdate() {
  if (!_isOpen) {
    return;
  }
  const engine::Input& input = GetScene().GetEngine().GetInput();
  // Esc on the desktop, Back on a phone (mapped to Escape): the panel closes, nothing else.
  if (input.GetKeyDown(engine::KeyCode::Escape)) {
    CloseView();
    return;
  }
  if (!input.GetPointerUp()) {
    return;
  }
  if (!UiHelper::IsOnUi()) {
    CloseView();
  }
  UpdateView();
}

void SettingsHandler::OpenView() {
  // Makes the operation a toggle: called on an open panel, it closes it.
  if (_isOpen) {
    CloseView();
    return;
  }
  if (_view) {
    _view->SetActive(true);
  }
  _isOpen = true;
}

void SettingsHandler::CloseView() {
  if (_view) {
    _view->SetActive(false);
  }
  _isOpen = false;
}

void SettingsHandler::UpdateView() {
  // Read from the preference and not from a field, so the two objects show what is stored; they
  // get opposite states.
  const bool on = IsHaptic();
  if (_hapticOn) {
    _hapticOn->SetActive(on);
  }
  if (_hapticOff) {
    _hapticOff->SetActive(!on);
  }
}

void SettingsHandler::OnEnableHaptic() {
  SetIsHaptic(true);
  // Has to follow the store, because UpdateView reads the preference back and would otherwise show
  // the old state.
  UpdateView();
}

void SettingsHandler::OnDisableHaptic() {
  SetIsHaptic(false);
  UpdateView();
}

void SettingsHandler::OpenPrivacyPolicy() {
  // An address set on the component wins; the one from the game settings is used only when _url is
  // empty.
  const std::string url = _url.empty() ? engine::GameSettings::Current().PrivacyPolicyUrl() : _url;
  if (url.empty()) {
    engine::Log::Warning("SettingsHandler on " + GetSceneObject().Path() +
                         ": no privacy-policy address is set");
    return;
  }
  GetScene().GetEngine().GetApplication().OpenURL(url);
}

void SettingsHandler::SetRootActive(bool active) {
  if (_root) {
    _root->SetActive(active);
  }
}

void SettingsHandler::Describe(engine::TypeBuilder<SettingsHandler>& t) {
  t.Base<InjectedMono>();
  t.Field("_url", &SettingsHandler::_url);
  t.Field("_view", &SettingsHandler::_view);
  t.Field("_root", &SettingsHandler::_root);
  t.Field("_hapticOn", &SettingsHandler::_hapticOn);
  t.Field("_hapticOff", &SettingsHandler::_hapticOff);
  t.Operation("OpenView", &SettingsHandler::OpenView);
  t.Operation("OnEnableHaptic", &SettingsHandler::OnEnableHaptic);
  t.Operation("OnDisableHaptic", &SettingsHandler::OnDisableHaptic);
  t.Operation("OpenPrivacyPolicy", &SettingsHandler::OpenPrivacyPolicy);
}

}  // namespace framework
