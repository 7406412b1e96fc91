#pragma once
// The menu every level opens with. The first release of the primary pointer anywhere (or an
// explicit OnClick) fires StartMenu::OnStartLevel on the bus, then hides the menu's panel and its
// own scene object for the rest of the scene. One frame after its start it shows the panel.
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"
#include "template/di/injected_mono.h"
#include "template/signal/callback.h"
#include "template/signal/i_signal.h"

namespace framework {

class StartMenu : public InjectedMono {
 public:
  // The start of the level; fired only by the start menu. Delivered by value, no fields.
  struct OnStartLevel : ISignal {};

  // True: any pointer release starts the level; false: only an OnClick call does.
  bool IsTap = true;

  // Bindable by a UI control. Starts the level at once (in this call).
  void OnClick();
  // The menu's panel ("Tap to start"); null when unset.
  engine::SceneObject* View() const { return _view.Get(); }

  static void Describe(engine::TypeBuilder<StartMenu>& t);

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine ShowViewCor();
  engine::Routine SquashRoutine(Callback<> callBack);
  void StartLevel();

  engine::Ref<engine::SceneObject> _view;          // editor: the menu's visible panel; must be set
  engine::Ref<engine::SceneObject> _squashObject;  // editor, may be empty; not animated
};

}  // namespace framework
