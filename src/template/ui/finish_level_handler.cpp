#include "template/ui/finish_level_handler.h"

#include <string>

#include "platform/core/log.h"
#include "template/runtime/wait_system.h"
#include "template/signal/signal_bus.h"
#include "template/ui/finish_view.h"
#include "template/ui/money_system.h"

namespace framework {

void FinishLevelHandler::OnSyncStart() {
  if (SignalBus) {
    SignalBus->Sub(Callback<FinishSignal>(*this, &FinishLevelHandler::OnFinishLevel));
  }
}

void FinishLevelHandler::OnFinishLevel(FinishSignal obj) {
  if (_wasCalled) {
    engine::Log::Warning("Ignore second time call");
    return;
  }
  // Set before the wait system is checked, so a signal that ends in the error below also uses up
  // the scene's one finish.
  _wasCalled = true;
  if (!_wait) {
    engine::Log::Error("FinishLevelHandler on " + GetSceneObject().Path() +
                       ": the system root has no WaitSystem; no finish screen is shown");
    return;
  }
  // The delayed step works on its own copy of the record.
  const FinishSignal copy = obj;
  if (copy.IsWin) {
    // The callback outlives this call, and obj ends with it, so the lambda captures the record by
    // value; a reference would dangle once the delay is over.
    _wait->WaitRoutine(_delayOnWin, Callback<>(*this, [this, copy] { ShowWin(copy); }));
  } else {
    _wait->WaitRoutine(_delayOnLose, Callback<>(*this, [this, copy] { ShowLose(copy); }));
  }
}

void FinishLevelHandler::ShowWin(FinishSignal obj) {
  if (_money) {
    _money->Add(obj.AmountOfPoints);
  } else {
    engine::Log::Error("FinishLevelHandler on " + GetSceneObject().Path() +
                       ": the system root has no MoneySystem; the coins are not added");
  }
  if (!_success) {
    engine::Log::Error("FinishLevelHandler on " + GetSceneObject().Path() +
                       ": _success is not set; no win screen is shown");
    return;
  }
  _success->Show(obj.ShowPoints, obj.AmountOfPoints);
  if (SignalBus) {
    SignalBus->Fire(ScreenShownSignal{{}, true});
  }
}

void FinishLevelHandler::ShowLose(FinishSignal obj) {
  if (_analytics && _progression) {
    _analytics->LevelFail(_progression->TotalFinishedScenes());
  } else {
    engine::Log::Error("FinishLevelHandler on " + GetSceneObject().Path() +
                       ": the system root lacks its AnalyticsHandler or SceneProgression; the "
                       "failure is not reported");
  }
  if (!_fail) {
    engine::Log::Error("FinishLevelHandler on " + GetSceneObject().Path() +
                       ": _fail is not set; no lose screen is shown");
    return;
  }
  _fail->Show(false, obj.AmountOfPoints);
  if (SignalBus) {
    SignalBus->Fire(ScreenShownSignal{{}, false});
  }
}

void FinishLevelHandler::OnPressNext() {
  if (_sceneProgression) {
    _sceneProgression->LoadNextScene(true);
  }
}

void FinishLevelHandler::OnPressReplay() {
  if (_sceneProgression) {
    _sceneProgression->ReloadScene();
  }
}

void FinishLevelHandler::Describe(engine::TypeBuilder<FinishLevelHandler>& t) {
  t.Base<InjectedMono>();
  t.Field("_analytics", &FinishLevelHandler::_analytics, engine::Marker::In);
  t.Field("_progression", &FinishLevelHandler::_progression, engine::Marker::In);
  t.Field("_money", &FinishLevelHandler::_money, engine::Marker::In);
  t.Field("_wait", &FinishLevelHandler::_wait, engine::Marker::In);
  t.Field("_sceneProgression", &FinishLevelHandler::_sceneProgression, engine::Marker::In);
  t.Field("_success", &FinishLevelHandler::_success);
  t.Field("_fail", &FinishLevelHandler::_fail);
  t.Field("_delayOnWin", &FinishLevelHandler::_delayOnWin);
  t.Field("_delayOnLose", &FinishLevelHandler::_delayOnLose);
  t.Operation("OnPressNext", &FinishLevelHandler::OnPressNext);
  t.Operation("OnPressReplay", &FinishLevelHandler::OnPressReplay);
}

}  // namespace framework
