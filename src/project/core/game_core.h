#pragma once
// The level's rule keeper on the system root. It keeps the register of the level's patients,
// answers the start menu's StartMenu::OnStartLevel with Data::OnStartGame (input opens), and
// fires FinishLevelHandler::FinishSignal when every registered patient is on the boat (win, 22
// coins) or when a shark kills one (lost), each followed by Data::OnEndGame (input closes).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "template/di/injected_mono.h"
#include "template/ui/start_menu.h"

namespace game {

class Pacient;

class GameCore : public framework::InjectedMono {
 public:
  static constexpr std::int32_t kWinPoints = 22;

  // Subscribes to the start menu's start-of-level signal.
  void OnSyncStart() override;

  // Registers a patient; a patient already registered is not added twice.
  void AddPacient(Pacient& pacient);
  // A patient landed on the boat. Counts each patient once; fires the win when the finished
  // count reaches the registered count (never with no patient registered).
  void OnPacientFinish(Pacient& pacient);
  // A shark killed its patient: fires the loss unless the level was already won.
  void OnKillPacient();

  std::size_t PacientCount() const { return _pacients.size(); }
  std::size_t FinishedPacientCount() const { return _finishedPacients.size(); }
  // True once the win has been signalled; a loss does not set it.
  bool IsFinished() const { return _isFinished; }

  static void Describe(engine::TypeBuilder<GameCore>& t);

 private:
  void OnStartLevelSignal(framework::StartMenu::OnStartLevel signal);
  void OnStartLevel();
  void OnEndLevel();
  void FireFinish(bool isWin, std::int32_t amountOfPoints);
  static bool Holds(const std::vector<engine::Ref<Pacient>>& list, const Pacient& pacient);

  std::vector<engine::Ref<Pacient>> _pacients;
  std::vector<engine::Ref<Pacient>> _finishedPacients;
  bool _isFinished = false;
};

}  // namespace game
