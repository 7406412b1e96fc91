#pragma once
// Points the click hint at the start menu's tap area while the menu waits, and takes it away
// when the level starts.
#include "platform/core/math.h"
#include "template/di/injected_mono.h"
#include "template/ui/start_menu.h"

namespace framework {

class StartMenuHint : public InjectedMono {
 public:
  void OnSyncStart() override;
  void OnSyncAfterStart() override;

  static void Describe(engine::TypeBuilder<StartMenuHint>& t);

 private:
  void OnStartLevel(StartMenu::OnStartLevel signal);

  engine::Vector2 _position;  // editor: the hint's anchored position in its canvas
};

}  // namespace framework
