#include "project/core/register_game_types.h"

#include "platform/core/type_descriptor.h"
#include "project/configs/system_configs.h"
#include "project/core/game_core.h"

namespace game {

void RegisterGameTypes() {
  engine::TypeRegistry& r = engine::TypeRegistry::Global();
  r.Register<GameCore>("GameCore");
  r.Register<SystemConfigs>("SystemConfigs");
}

}  // namespace game
