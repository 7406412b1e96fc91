#pragma once
// An injected component that is itself offered to `In` fields: one per type per scene, placed
// outside the system root.
#include "platform/core/type_descriptor.h"
#include "template/di/injected_mono.h"

namespace framework {

class SingleMono : public InjectedMono {
 public:
  static void Describe(engine::TypeBuilder<SingleMono>& t) { t.Base<InjectedMono>(); }
};

}  // namespace framework
