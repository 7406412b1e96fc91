/*
 * Enters four component types, SpriteRenderer among them, in the global type registry, each under
 * a string equal to its class name; the calls do not depend on one another.
 */
#include "platform/render/register_render_types.h"

#include "platform/core/type_descriptor.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/water.h"

namespace engine {
void RegisterRenderTypes() {
  TypeRegistry::Global().Register<MeshRenderer>("MeshRenderer");
  TypeRegistry::Global().Register<LineRenderer>("LineRenderer");
  TypeRegistry::Global().Register<Water>("Water");
  TypeRegistry::Global().Register<SpriteRenderer>("SpriteRenderer");
}
}  // namespace engine
