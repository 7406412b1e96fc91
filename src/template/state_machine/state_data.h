#pragma once
// A named state of a machine's list (scene data).
#include <string>

#include "platform/core/object.h"
#include "platform/core/type_descriptor.h"
#include "template/state_machine/state.h"

namespace framework {

struct StateData {
  std::string Name;
  engine::Ref<State> Component;

  static void Describe(engine::TypeBuilder<StateData>& t) {
    t.Field("Name", &StateData::Name);
    t.Field("Component", &StateData::Component);
  }
};

}  // namespace framework
