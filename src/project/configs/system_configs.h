#pragma once
// Holder of the tuning asset on the system root. The asset itself comes with the game data;
// for now it only exists so injected components can receive it.
#include "template/di/injected_mono.h"

namespace game {

class SystemConfigs : public framework::InjectedMono {
 public:
  static void Describe(engine::TypeBuilder<SystemConfigs>& t);
};

}  // namespace game
