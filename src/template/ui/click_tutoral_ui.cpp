/*
 * Shows and hides a tutorial hint in response to two signals, one of which also moves it. Both end
 * in Show, which leads to StartAnimation or StopAnimation. Starting activates the view at once but
 * the animator after a delay run by the WaitSystem; stopping hides both. The two share
 * _pendingWait, so both cancel it.
 */
#include "template/ui/click_tutoral_ui.h"

#include "platform/core/log.h"
#include "platform/core/type_descriptor.h"
#include "template/runtime/wait_system.h"
#include "template/signal/signal_bus.h"

namespace framework {

void ClickTutoralUi::OnSyncStart() {
  if (!_view || !_animator1) {
    engine::Log::Error("ClickTutoralUi on " + GetSceneObject().Path() +
                       ": _view and _animator1 must be set");
  }
  // The hint stays hidden until a signal asks for it.
  StopAnimation();
  if (SignalBus) {
    SignalBus->Sub(Callback<ClickTutorialSignal>(*this, &ClickTutoralUi::OnTutorialSignal));
    SignalBus->Sub(
        Callback<ClickTutorialAnchorPositionSignal>(*this, &ClickTutoralUi::OnTutorialPos));
  }
}

void ClickTutoralUi::OnTutorialSignal(ClickTutorialSignal signal) { Show(signal.IsActive); }

void ClickTutoralUi::OnTutorialPos(ClickTutorialAnchorPositionSignal signal) {
  if (_view) {
    _view->SetAnchoredPosition({signal.Position.x, signal.Position.y});
  }
  Show(signal.IsActive);
}

void ClickTutoralUi::Show(bool value) {
  if (value) {
    StartAnimation();
  } else {
    StopAnimation();
  }
}

void ClickTutoralUi::StartAnimation() {
  if (_view) {
    _view->GetSceneObject().SetActive(true);
  }
  // A second show while one is waiting restarts the delay instead of leaving two waits running.
  CancelPendingWait();
  if (!_waitSystem) {
    engine::Log::Error("ClickTutoralUi on " + GetSceneObject().Path() +
                       ": no WaitSystem was injected, the hint never pulses");
    return;
  }
  _pendingWait = _waitSystem->WaitRoutine(
      kAnimationDelay, WaitSystem::CallBack(*this, &ClickTutoralUi::SwitchOnAnimation));
}

void ClickTutoralUi::StopAnimation() {
  // Without this, a wait begun by an earlier show could switch the animator back on after the
  // hide.
  CancelPendingWait();
  if (_view) {
    _view->GetSceneObject().SetActive(false);
  }
  if (_animator1) {
    _animator1->SetEnabled(false);
    _animator1->GetSceneObject().SetActive(false);
  }
}

void ClickTutoralUi::SwitchOnAnimation() {
  if (_animator1) {
    _animator1->GetSceneObject().SetActive(true);
    _animator1->SetEnabled(true);
  }
}

void ClickTutoralUi::CancelPendingWait() {
  if (_waitSystem) {
    _waitSystem->StopRoutine(_pendingWait);
  }
  // An emptied handle keeps a later cancel from naming a wait that was already stopped.
  _pendingWait = {};
}

void ClickTutoralUi::Describe(engine::TypeBuilder<ClickTutoralUi>& t) {
  t.Base<InjectedMono>();
  t.Field("_view", &ClickTutoralUi::_view);
  t.Field("_animator1", &ClickTutoralUi::_animator1);
  t.Field("_waitSystem", &ClickTutoralUi::_waitSystem, engine::Marker::In);
}

}  // namespace framework
