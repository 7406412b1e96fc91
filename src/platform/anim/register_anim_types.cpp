/*
 * Makes both animation components known to the global type registry by name; another component
 * would need its own line.
 */
#include "platform/anim/register_anim_types.h"

#include "platform/anim/animator.h"
#include "platform/anim/ragdoll_controller.h"
#include "platform/core/type_descriptor.h"

namespace engine {
void RegisterAnimTypes() {
  TypeRegistry::Global().Register<Animator>("Animator");
  TypeRegistry::Global().Register<RagdollController>("RagdollController");
}
}  // namespace engine
