#pragma once
// Moments of play that have no effect on the course but that a player hears: a drag taking a
// rope, the rope running out under it, a reel's speed, a shark turning to attack. Fired on the
// scene's signal bus as they happen, for the game's sound.
#include <cstdint>

#include "template/signal/i_signal.h"

namespace game {

// A finger took a rope's head. Rope tells the ropes of a scene apart.
struct OnRopeDragStarted : framework::ISignal {
  std::int32_t Rope = 0;
};

// A dragged rope ran out another RopeCursorController::kPayOutStep metres.
struct OnRopePaidOut : framework::ISignal {
  std::int32_t Rope = 0;
};

// A rope's reel changed speed: Speed is the rope taken in, m/s (a held pull button adds its
// own); 0 when the reel stops (reeled home, torn, let go, dragged away).
struct OnRopeReel : framework::ISignal {
  std::int32_t Rope = 0;
  float Speed = 0;
};

// A shark left its patrol for a patient whose lifebuoy was caught.
struct OnSharkAttack : framework::ISignal {};

}  // namespace game
