#pragma once
namespace engine {
// Registers the physics components (Rigidbody, colliders, joints, CharacterController,
// WaterVolume) with the global type registry.
void RegisterPhysicsTypes();
}  // namespace engine
