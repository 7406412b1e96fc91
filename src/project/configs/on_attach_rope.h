#pragma once
// Fired once per catch by the rope handler, right after its head was told to take the point.
#include "project/configs/data.h"
#include "template/signal/i_signal.h"

namespace game {

struct OnAttachRope : framework::ISignal {
  Data::AttachPointType Type = Data::AttachPointType::Hook;  // the kind of the head that caught
};

}  // namespace game
