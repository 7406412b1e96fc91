#pragma once
namespace engine {
// Registers the rope components (Rope, RopeCursor) with the global type registry.
void RegisterRopeTypes();
}  // namespace engine
