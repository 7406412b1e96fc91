/*
 * Gives readers one way to reach the rope tuning values without checking for a missing holder or
 * asset themselves.
 */
#include "project/configs/system_configs.h"

#include "platform/core/type_descriptor.h"

namespace game {

const game::GeneralConfigs& SystemConfigs::ValuesOf(const SystemConfigs* configs) {
  if (configs) {
    if (const game::GeneralConfigs* asset = configs->GeneralConfigs.Get()) {
      return *asset;
    }
  }
  // Built on first use and then shared, so the returned reference outlives the call.
  static const game::GeneralConfigs defaults;
  return defaults;
}

void SystemConfigs::Describe(engine::TypeBuilder<SystemConfigs>& t) {
  t.Base<framework::InjectedMono>();
  t.Field("GeneralConfigs", &SystemConfigs::GeneralConfigs);
}

}  // namespace game
