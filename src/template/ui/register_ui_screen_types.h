#pragma once
namespace framework {
// Registers the framework's screen components (the start menu, ...) with the global type
// registry. Safe to call more than once.
void RegisterUiScreenTypes();
}  // namespace framework
