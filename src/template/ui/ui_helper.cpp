/*
 * Casts the current pointer position through the active scene's event system and reports what it
 * meets. IsOnUi runs a new cast for each question, overwriting the shared list.
 */
#include "template/ui/ui_helper.h"

#include "platform/core/engine.h"
#include "platform/ui/event_system.h"

namespace framework {

std::vector<engine::RaycastResult> UiHelper::results;

std::vector<engine::RaycastResult>& UiHelper::RaycastMouse() {
  // Cleared before the early return, so without a scene the caller gets an empty list, not the
  // previous hits.
  results.clear();
  if (!engine::Engine::HasCurrent() || !engine::Engine::Current().HasActiveScene()) {
    return results;
  }
  engine::Engine& current = engine::Engine::Current();
  engine::EventSystem& eventSystem = engine::EventSystem::Current();
  engine::PointerEventData eventData(eventSystem);
  eventData.PointerId = -1;
  const engine::Vector3 pointer = current.GetInput().PointerPosition();
  eventData.Position = {pointer.x, pointer.y};
  eventSystem.RaycastAll(eventData, results);
  return results;
}

bool UiHelper::IsOnUi() {
  for (const engine::RaycastResult& hit : RaycastMouse()) {
    if (hit.IsValid()) {
      return true;
    }
  }
  return false;
}

}  // namespace framework
