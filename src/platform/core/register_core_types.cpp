#include "platform/core/register_core_types.h"

#include "platform/core/camera.h"
#include "platform/core/type_descriptor.h"

namespace engine {
void RegisterCoreTypes() { TypeRegistry::Global().Register<Camera>("Camera"); }
}  // namespace engine
