#pragma once
namespace engine {
// Registers the render module's components (MeshRenderer, LineRenderer, Water) with the global
// type registry.
void RegisterRenderTypes();
}  // namespace engine
