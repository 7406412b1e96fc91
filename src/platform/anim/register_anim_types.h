#pragma once
namespace engine {
// Registers the animation components (Animator, RagdollController) with the global type registry.
void RegisterAnimTypes();
}  // namespace engine
