#include "project/core/game_core.h"

#include "project/configs/course_signals.h"
#include "project/configs/data.h"
#include "project/pacient/pacient.h"
#include "template/signal/signal_bus.h"
#include "template/ui/finish_level_handler.h"

namespace game {

void GameCore::OnSyncStart() {
  if (SignalBus) {
    SignalBus->Sub(framework::Callback<framework::StartMenu::OnStartLevel>(
        *this, &GameCore::OnStartLevelSignal));
  }
}

void GameCore::AddPacient(Pacient& pacient) {
  if (!Holds(_pacients, pacient)) {
    _pacients.emplace_back(&pacient);
  }
}

void GameCore::OnPacientFinish(Pacient& pacient) {
  if (Holds(_finishedPacients, pacient)) {
    return;
  }
  _finishedPacients.emplace_back(&pacient);
  if (SignalBus) {
    SignalBus->Fire(OnPacientRescued{{}, static_cast<std::int32_t>(_finishedPacients.size())});
  }
  if (_finishedPacients.size() == _pacients.size() && !_isFinished) {
    // Subscribers of the finish signal run while _isFinished is still false.
    if (SignalBus) {
      SignalBus->Fire(OnLevelFinished{{}, FinishCause::Win, kWinPoints});
    }
    FireFinish(true, kWinPoints);
    _isFinished = true;
    OnEndLevel();
  }
}

void GameCore::OnKillPacient() {
  if (_isFinished) {
    return;
  }
  if (SignalBus) {
    SignalBus->Fire(OnPacientKilled{});
    SignalBus->Fire(OnLevelFinished{{}, FinishCause::Shark, 0});
  }
  FireFinish(false, 0);
  OnEndLevel();
}

void GameCore::OnStartLevelSignal(framework::StartMenu::OnStartLevel /*signal*/) { OnStartLevel(); }

void GameCore::OnStartLevel() {
  if (SignalBus) {
    SignalBus->Fire(Data::OnStartGame{});
  }
}

void GameCore::OnEndLevel() {
  if (SignalBus) {
    SignalBus->Fire(Data::OnEndGame{});
  }
}

void GameCore::FireFinish(bool isWin, std::int32_t amountOfPoints) {
  if (!SignalBus) {
    return;
  }
  framework::FinishLevelHandler::FinishSignal signal;
  signal.IsWin = isWin;
  signal.AmountOfPoints = amountOfPoints;
  signal.ShowPoints = true;
  SignalBus->Fire(signal);
}

bool GameCore::Holds(const std::vector<engine::Ref<Pacient>>& list, const Pacient& pacient) {
  for (const engine::Ref<Pacient>& entry : list) {
    // Compares identity, not content. An entry whose patient is gone matches nothing but still
    // counts in the list's size.
    if (entry.Get() == &pacient) {
      return true;
    }
  }
  return false;
}

void GameCore::Describe(engine::TypeBuilder<GameCore>& t) { t.Base<framework::InjectedMono>(); }

}  // namespace game
