#pragma once
// The shared vocabulary of the rope gameplay: a rope's state, the two kinds of head and attach
// point, the signals that open and close input, and a pose record.
#include <cstdint>

#include "platform/core/math.h"
#include "platform/core/type_descriptor.h"
#include "template/signal/i_signal.h"

namespace game {

class Data final {
 public:
  Data() = delete;

  // The state of one rope; the rope handler owns its transitions.
  enum class KatushkaState : std::int32_t {
    Idle = 0,      // start length, nothing holds or drives it
    Reset = 1,     // winding back to its start length
    Move = 2,      // the head is dragged
    Attached = 3,  // the head holds an attach point, no reeling
    Drag = 4,      // declared only: never entered
    Pull = 5,      // reeling in towards the minimum length
  };

  // The kind of a head and of an attach point; a head only catches points of its own kind.
  enum class AttachPointType : std::int32_t { Hook = 0, Lifebuoy = 1 };

  // Fired by the game core when play begins / after each finish signal it fires.
  struct OnStartGame : framework::ISignal {};
  struct OnEndGame : framework::ISignal {};

  // A world pose: position and Euler angles in degrees.
  struct PosRot {
    engine::Vector3 Position;
    engine::Vector3 Rotation;

    static void Describe(engine::TypeBuilder<PosRot>& t) {
      t.Field("Position", &PosRot::Position);
      t.Field("Rotation", &PosRot::Rotation);
    }
  };
};

}  // namespace game
