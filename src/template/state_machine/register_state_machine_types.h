#pragma once
namespace framework {
// Registers StateMachine and the abstract State with the global type registry.
void RegisterStateMachineTypes();
}  // namespace framework
