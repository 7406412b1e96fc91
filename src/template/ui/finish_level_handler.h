#pragma once
// The level finish flow. For now only its signal record exists, so senders can fire it.
#include <cstdint>

#include "template/signal/i_signal.h"

namespace framework {

class FinishLevelHandler {
 public:
  // The outcome of a level; delivered by value.
  struct FinishSignal : ISignal {
    bool IsWin = false;
    std::int32_t AmountOfPoints = 0;  // coins the result is worth
    bool ShowPoints = false;          // whether the win screen shows the amount
  };
};

}  // namespace framework
