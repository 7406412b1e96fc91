/*
 * Judges a hit by its object and raycaster alone; HitGraphic may be gone while this still holds.
 */
#include "platform/ui/raycast_result.h"

#include "platform/core/scene_object.h"
#include "platform/ui/graphic_raycaster.h"

namespace engine {

bool RaycastResult::IsValid() const { return Target && Module; }

}  // namespace engine
