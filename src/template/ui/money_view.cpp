/*
 * Switches a coin panel on at the start-of-level signal and off at a finish signal. Both handlers
 * ignore what the signal carries and go through SetRootActive, which logs an error when no panel
 * is set.
 */
#include "template/ui/money_view.h"

#include "platform/core/log.h"
#include "template/signal/signal_bus.h"

namespace framework {

void MoneyView::OnSyncStart() {
  // Hidden before the bus is checked, so without a bus the panel stays hidden.
  SetRootActive(false);
  if (SignalBus) {
    SignalBus->Sub(Callback<StartMenu::OnStartLevel>(*this, &MoneyView::OnStartLevel));
    SignalBus->Sub(Callback<FinishLevelHandler::FinishSignal>(*this, &MoneyView::OnFinishLevel));
  }
}

void MoneyView::OnStartLevel(StartMenu::OnStartLevel /*signal*/) { SetRootActive(true); }

void MoneyView::OnFinishLevel(FinishLevelHandler::FinishSignal /*signal*/) { SetRootActive(false); }

void MoneyView::SetRootActive(bool active) {
  if (!_root) {
    engine::Log::Error("MoneyView on " + GetSceneObject().Path() + ": _root is not set");
    return;
  }
  _root->SetActive(active);
}

void MoneyView::Describe(engine::TypeBuilder<MoneyView>& t) {
  t.Base<InjectedMono>();
  t.Field("_root", &MoneyView::_root);
}

}  // namespace framework
