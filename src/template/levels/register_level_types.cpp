/*
 * Enters the scene progression and the first-scene loader in the process-wide type registry, each
 * under its own class name.
 */
#include "template/levels/register_level_types.h"

#include "platform/core/type_descriptor.h"
#include "template/levels/first_scene.h"
#include "template/levels/scene_progression.h"

namespace framework {

void RegisterLevelTypes() {
  engine::TypeRegistry& r = engine::TypeRegistry::Global();
  r.Register<SceneProgression>("SceneProgression");
  r.Register<FirstScene>("FirstScene");
}

}  // namespace framework
