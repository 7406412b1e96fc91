/*
 * Runs the menu from first frame to level start. Start shows the panel through a routine that
 * waits one frame. A tap or a control reaches OnClick, which hands StartLevel as a callback to
 * SquashRoutine. StartLevel then fires the signal, hides the panel and switches off the menu's own
 * object, in that order.
 */
#include "template/ui/start_menu.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/type_descriptor.h"
#include "template/signal/signal_bus.h"

namespace framework {

void StartMenu::OnClick() {
  StartRoutine(SquashRoutine(Callback<>(*this, &StartMenu::StartLevel)));
}

void StartMenu::Start() { StartRoutine(ShowViewCor()); }

void StartMenu::Update() {
  // IsTap is tested first, so a menu without it leaves the pointer unread and waits for OnClick.
  if (IsTap && GetScene().GetEngine().GetInput().GetPointerUp()) {
    OnClick();
  }
}

engine::Routine StartMenu::ShowViewCor() {
  co_await engine::NextFrame{};
  if (!_view) {
    engine::Log::Error("StartMenu on " + GetSceneObject().Path() +
                       ": _view is not set, so no panel is shown");
    co_return;
  }
  _view->SetActive(true);
}

// One step, no wait: the callback runs inside the OnClick call, whatever _squashObject is.
engine::Routine StartMenu::SquashRoutine(Callback<> callBack) {
  if (!callBack.IsEmpty() && callBack.HasReceiver()) {
    callBack.Invoke();
  }
  co_return;
}

void StartMenu::StartLevel() {
  // An absent bus skips only the signal; the panel and this object are still switched off.
  if (SignalBus) {
    SignalBus->Fire(OnStartLevel{});
  }
  if (_view) {
    _view->SetActive(false);
  } else {
    engine::Log::Error("StartMenu on " + GetSceneObject().Path() +
                       ": _view is not set, so no panel is hidden");
  }
  // Ends the per-frame check (and a pending ShowViewCor) for the rest of the scene.
  GetSceneObject().SetActive(false);
}

void StartMenu::Describe(engine::TypeBuilder<StartMenu>& t) {
  t.Base<InjectedMono>();
  t.Field("_view", &StartMenu::_view);
  t.Field("IsTap", &StartMenu::IsTap);
  t.Field("_squashObject", &StartMenu::_squashObject);
  t.Operation("OnClick", &StartMenu::OnClick);
}

}  // namespace framework
