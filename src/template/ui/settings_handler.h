#pragma once
// The settings UI of a level: an opening control shown only during play (`_root`), the panel
// (`_view`) with the haptics switch and the privacy link. The panel toggles with OpenView and
// closes itself on a pointer release outside the UI, tested after the frame's updates so the
// release that opened it (on the opening control) and releases on its own controls leave it
// open. Such a release still reaches the game's own input. Esc (Back on a phone) closes it too.
//
// The switch lives in the stored preferences under "Haptic": 1 is on; 0, any other value or no
// entry is off. It is read each time it is needed, so it holds across scenes and restarts.
#include <string>
#include <string_view>

#include "platform/core/scene_object.h"
#include "template/di/injected_mono.h"
#include "template/ui/finish_level_handler.h"
#include "template/ui/start_menu.h"

namespace framework {

class SettingsHandler : public InjectedMono {
 public:
  static constexpr std::string_view HapticId = "Haptic";

  // True exactly when the stored "Haptic" is 1; false without a running engine.
  static bool IsHaptic();
  // Stores 1 for true, 0 for false, at once.
  static void SetIsHaptic(bool value);

  void OnSyncStart() override;

  // For the opening control: closes an open panel, opens a closed one.
  void OpenView();
  // For the switch's controls.
  void OnEnableHaptic();
  void OnDisableHaptic();
  // For the privacy link: the address goes to the platform's opener (http(s) only, one
  // argument, no shell). An empty `_url` means the game settings' privacy address.
  void OpenPrivacyPolicy();

  bool IsOpen() const { return _isOpen; }

  static void Describe(engine::TypeBuilder<SettingsHandler>& t);

 protected:
  void LateUpdate() override;

 private:
  void OnStart(StartMenu::OnStartLevel signal);
  void OnFinishLevel(FinishLevelHandler::FinishSignal signal);
  void CloseView();
  void UpdateView();
  void SetRootActive(bool active);

  std::string _url;                             // editor; empty: the game settings' address
  engine::Ref<engine::SceneObject> _view;       // editor, required: the panel
  engine::Ref<engine::SceneObject> _root;       // editor, optional: shown only during play
  engine::Ref<engine::SceneObject> _hapticOn;   // editor, required: shown while haptics are on
  engine::Ref<engine::SceneObject> _hapticOff;  // editor, required: shown while they are off
  bool _isOpen = false;
};

}  // namespace framework
