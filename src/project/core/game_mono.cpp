#include "project/core/game_mono.h"

#include "platform/core/type_descriptor.h"
#include "project/configs/system_configs.h"
#include "project/core/game_core.h"

namespace game {

void GameMono::Describe(engine::TypeBuilder<GameMono>& t) {
  t.Base<framework::InjectedMono>();
  t.Field("GameCore", &GameMono::GameCore, engine::Marker::In);
  t.Field("Configs", &GameMono::Configs, engine::Marker::In);
}

}  // namespace game
