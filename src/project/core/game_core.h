#pragma once
// The level's rule keeper on the system root. Its rules come with the game core's own issue;
// for now it only exists so injected components can receive it.
#include "template/di/injected_mono.h"

namespace game {

class GameCore : public framework::InjectedMono {
 public:
  static void Describe(engine::TypeBuilder<GameCore>& t);
};

}  // namespace game
