#pragma once
namespace engine {
// Registers the core's components (Camera) with the global type registry.
void RegisterCoreTypes();
}  // namespace engine
