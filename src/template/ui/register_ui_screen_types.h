#pragma once
namespace framework {
// Registers the framework's screen components (start menu, finish flow, coins and HUD texts,
// the demo HUD) with the global type registry. Safe to call more than once.
void RegisterUiScreenTypes();
}  // namespace framework
