/*
 * Enters State and StateMachine in the process-wide type registry, each under a string equal to
 * its class name.
 */
#include "template/state_machine/register_state_machine_types.h"

#include "platform/core/type_descriptor.h"
#include "template/state_machine/state_machine.h"

namespace framework {

void RegisterStateMachineTypes() {
  engine::TypeRegistry& r = engine::TypeRegistry::Global();
  r.Register<State>("State");
  r.Register<StateMachine>("StateMachine");
}

}  // namespace framework
