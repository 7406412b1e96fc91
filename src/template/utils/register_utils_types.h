#pragma once
namespace framework {
// Registers the helper components (RoundMesh, RoundMeshV2, FPSDisplay, BasicCameraController)
// and the GradientObject asset with the global type registry, for scene and asset files.
void RegisterUtilsTypes();
}  // namespace framework
