/*
 * Adds five types to the global registry under fixed names. The names are plain strings, so
 * renaming a class does not change them, and files written with the old name still match.
 */
#include "template/utils/register_utils_types.h"

#include "platform/core/type_descriptor.h"
#include "template/utils/basic_camera_controller.h"
#include "template/utils/fps_display.h"
#include "template/utils/gradient_object.h"
#include "template/utils/round_mesh.h"

namespace framework {

void RegisterUtilsTypes() {
  auto& registry = engine::TypeRegistry::Global();
  registry.Register<RoundMesh>("RoundMesh");
  registry.Register<RoundMeshV2>("RoundMeshV2");
  registry.Register<FPSDisplay>("FPSDisplay");
  registry.Register<BasicCameraController>("BasicCameraController");
  registry.Register<GradientObject>("GradientObject");
}

}  // namespace framework
