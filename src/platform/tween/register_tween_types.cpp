/*
 * An empty hook that currently does nothing when called.
 */
#include "platform/tween/register_tween_types.h"

namespace engine {
void RegisterTweenTypes() {}
}  // namespace engine
