/*
 * Turns two controls into finish signals and mirrors the state of the level on a canvas. OnWin and
 * OnFail only fire; the canvas and text change when the signal comes back over the bus to
 * OnFinishLevel, as they do for a finish fired by other code. Without a bus the canvas stays
 * hidden and the controls do nothing.
 */
#include "template/ui/example.h"

#include "platform/core/log.h"
#include "template/signal/signal_bus.h"

namespace framework {

void Example::OnSyncStart() {
  if (SignalBus) {
    SignalBus->Sub(Callback<StartMenu::OnStartLevel>(*this, &Example::OnStartLevel));
    SignalBus->Sub(Callback<FinishLevelHandler::FinishSignal>(*this, &Example::OnFinishLevel));
  }
  SetCanvasActive(false);
}

engine::Routine Example::OnSyncLastCallRoutine() {
  // Each wait gives up one frame, so the two lines are logged in successive frames.
  co_await engine::NextFrame{};
  engine::Log::Info("CallFromWaitRoutine1");
  co_await engine::NextFrame{};
  engine::Log::Info("CallFromWaitRoutine2");
}

void Example::OnStartLevel(StartMenu::OnStartLevel /*signal*/) {
  SetCanvasActive(true);
  if (_text) {
    _text->SetText("Game Loop");
  }
}

void Example::OnFinishLevel(FinishLevelHandler::FinishSignal signal) {
  SetCanvasActive(false);
  if (_text) {
    _text->SetText(signal.IsWin ? "Win" : "Lose");
  }
}

void Example::OnWin() { Fire(true, true); }

void Example::OnFail() { Fire(false, false); }

void Example::Fire(bool isWin, bool showPoints) {
  if (!SignalBus) {
    return;
  }
  FinishLevelHandler::FinishSignal signal;
  signal.IsWin = isWin;
  // A loss carries the 20 as well: FinishLevelHandler hands it to the lose screen but adds no
  // coins for it.
  signal.AmountOfPoints = 20;
  signal.ShowPoints = showPoints;
  SignalBus->Fire(signal);
}

void Example::SetCanvasActive(bool active) {
  if (!_canvas) {
    engine::Log::Error("Example on " + GetSceneObject().Path() + ": no Canvas on or below it");
    return;
  }
  _canvas->GetSceneObject().SetActive(active);
}

void Example::Describe(engine::TypeBuilder<Example>& t) {
  t.Base<InjectedMono>();
  t.Field("_text", &Example::_text);
  t.Field("_canvas", &Example::_canvas, engine::Marker::GetChild);
  t.Operation("OnWin", &Example::OnWin);
  t.Operation("OnFail", &Example::OnFail);
}

}  // namespace framework
