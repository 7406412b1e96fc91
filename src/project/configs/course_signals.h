#pragma once
// What happens in a level as the game itself sees it, fired on the scene's signal bus for
// whoever follows play (the session's course, sound, analytics), so nobody has to poll the game
// or read meaning into the finish screens' flags. Each fires before the finish signal it leads to.
#include <cstdint>

#include "template/signal/i_signal.h"

namespace game {

// A patient landed on the boat; Rescued counts the distinct patients on board so far.
struct OnPacientRescued : framework::ISignal {
  std::int32_t Rescued = 0;
};

// A shark took a patient.
struct OnPacientKilled : framework::ISignal {};

// A reeling rope tore under strain.
struct OnRopeTorn : framework::ISignal {};

enum class FinishCause : std::int32_t { Win = 0, Shark = 1, Tear = 2 };

// The level ended: won, or lost and why. Coins is what the result is worth.
struct OnLevelFinished : framework::ISignal {
  FinishCause Cause = FinishCause::Win;
  std::int32_t Coins = 0;
};

}  // namespace game
