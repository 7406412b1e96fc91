/*
 * Enters both rope components in the global type registry under the names that stand for them
 * there.
 */
#include "platform/rope/register_rope_types.h"

#include "platform/core/type_descriptor.h"
#include "platform/rope/rope.h"
#include "platform/rope/rope_cursor.h"

namespace engine {
void RegisterRopeTypes() {
  TypeRegistry::Global().Register<Rope>("Rope");
  TypeRegistry::Global().Register<RopeCursor>("RopeCursor");
}
}  // namespace engine
