#pragma once
namespace framework {
// Registers the injection, camera and wait components with the global type registry. The state
// machine registers through RegisterStateMachineTypes (its own module).
void RegisterFrameworkTypes();
}  // namespace framework
