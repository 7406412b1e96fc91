#pragma once
// Base of the game's components that use the game's own services of the system root: the game
// core and the tuning (SystemConfigs). The framework's InjectedMono knows only its own services;
// these two are game types, so the game fills them here, by their exact types.
#include "platform/core/object.h"
#include "platform/core/type_descriptor_fwd.h"
#include "template/di/injected_mono.h"

namespace game {

class GameCore;
class SystemConfigs;

class GameMono : public framework::InjectedMono {
 public:
  static void Describe(engine::TypeBuilder<GameMono>& t);

 protected:
  // Filled from the system root's offers (exact types).
  engine::Ref<game::GameCore> GameCore;
  engine::Ref<game::SystemConfigs> Configs;
};

}  // namespace game
