/*
 * Merges the state of several collision points into one answer, worked out afresh on each call so
 * no cached result can go stale.
 */
#include "project/attachments/collision_point_manager.h"

#include <algorithm>

namespace game {

bool CollisionPointManager::IsFree() const {
  // An empty entry counts as clear, so the remaining points decide.
  return std::all_of(_collisionPoints.begin(), _collisionPoints.end(),
                     [](const engine::Ref<CollisionPoint>& p) { return !p || p->IsFree(); });
}

void CollisionPointManager::Describe(engine::TypeBuilder<CollisionPointManager>& t) {
  t.Base<framework::InjectedMono>();
  t.Field("_collisionPoints", &CollisionPointManager::_collisionPoints, engine::Marker::GetChild);
}

}  // namespace game
