#pragma once
// Holder of the tuning asset on the system root; every injected component reaches it through
// its `Configs` field.
#include "project/configs/general_configs.h"
#include "template/di/injected_mono.h"

namespace game {

class SystemConfigs : public framework::InjectedMono {
 public:
  // Editor data: the tuning asset; may be empty.
  engine::Ref<game::GeneralConfigs> GeneralConfigs;

  // The asset's values; the defaults when there is no holder or it has no asset, so a scene
  // that lacks them still plays instead of reading through an empty reference.
  static const game::GeneralConfigs& ValuesOf(const SystemConfigs* configs);

  static void Describe(engine::TypeBuilder<SystemConfigs>& t);
};

}  // namespace game
