#pragma once
// Stand-ins for the game's own system-root services (they live in the game library, above the
// framework): the framework's tests register these under the game's type names.
#include "platform/core/type_descriptor.h"
#include "template/di/injected_mono.h"

namespace game {
class GameCore : public framework::InjectedMono {
 public:
  static void Describe(engine::TypeBuilder<GameCore>& t) { t.Base<framework::InjectedMono>(); }
};
class SystemConfigs : public framework::InjectedMono {
 public:
  static void Describe(engine::TypeBuilder<SystemConfigs>& t) { t.Base<framework::InjectedMono>(); }
};
}  // namespace game

namespace testing_support {
inline void RegisterGameStandIns() {
  engine::TypeRegistry& r = engine::TypeRegistry::Global();
  r.Register<game::GameCore>("GameCore");
  r.Register<game::SystemConfigs>("SystemConfigs");
}
}  // namespace testing_support
