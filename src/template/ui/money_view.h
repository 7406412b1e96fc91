#pragma once
// The coin panel: hidden from scene start until the start-of-level signal, shown during play,
// hidden again by the first finish signal (win or loss) for the rest of the scene.
#include "platform/core/scene_object.h"
#include "platform/core/type_descriptor.h"
#include "template/di/injected_mono.h"
#include "template/ui/finish_level_handler.h"
#include "template/ui/start_menu.h"

namespace framework {

class MoneyView : public InjectedMono {
 public:
  void OnSyncStart() override;

  static void Describe(engine::TypeBuilder<MoneyView>& t);

 private:
  void OnStartLevel(StartMenu::OnStartLevel signal);
  void OnFinishLevel(FinishLevelHandler::FinishSignal signal);
  void SetRootActive(bool active);

  engine::Ref<engine::SceneObject> _root;  // editor: the coin panel
};

}  // namespace framework
