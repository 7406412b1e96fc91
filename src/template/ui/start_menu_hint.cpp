/*
 * Drives the click hint purely through bus signals. OnSyncStart subscribes to the level's start,
 * OnSyncAfterStart sends the position with the hint switched on, and the start handler switches it
 * off.
 */
#include "template/ui/start_menu_hint.h"

#include "platform/core/type_descriptor.h"
#include "template/signal/signal_bus.h"
#include "template/ui/click_tutoral_ui.h"

namespace framework {

void StartMenuHint::OnSyncStart() {
  if (SignalBus) {
    SignalBus->Sub(Callback<StartMenu::OnStartLevel>(*this, &StartMenuHint::OnStartLevel));
  }
}

// After every start hook, so the overlay has subscribed.
void StartMenuHint::OnSyncAfterStart() {
  if (SignalBus) {
    ClickTutoralUi::ClickTutorialAnchorPositionSignal show;
    show.IsActive = true;
    show.Position = {_position.x, _position.y, 0};
    SignalBus->Fire(show);
  }
}

void StartMenuHint::OnStartLevel(StartMenu::OnStartLevel /*signal*/) {
  if (SignalBus) {
    // Hiding uses a different signal type from showing, one sent here without a position.
    ClickTutoralUi::ClickTutorialSignal hide;
    hide.IsActive = false;
    SignalBus->Fire(hide);
  }
}

void StartMenuHint::Describe(engine::TypeBuilder<StartMenuHint>& t) {
  t.Base<InjectedMono>();
  t.Field("_position", &StartMenuHint::_position);
}

}  // namespace framework
