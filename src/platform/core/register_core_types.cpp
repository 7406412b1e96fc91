/*
 * Registers the scene object and camera types by name, and describes SetActive as an operation of
 * scene objects.
 */
#include "platform/core/register_core_types.h"

#include "platform/core/camera.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_descriptor.h"

namespace engine {

void SceneObject::Describe(TypeBuilder<SceneObject>& t) {
  t.Operation("SetActive", &SceneObject::SetActive);
}

void RegisterCoreTypes() {
  TypeRegistry::Global().Register<SceneObject>("SceneObject");
  TypeRegistry::Global().Register<Camera>("Camera");
}
}  // namespace engine
