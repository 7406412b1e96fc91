#include "project/configs/system_configs.h"

namespace game {

void SystemConfigs::Describe(engine::TypeBuilder<SystemConfigs>& t) { t.Base<framework::InjectedMono>(); }

}  // namespace game
