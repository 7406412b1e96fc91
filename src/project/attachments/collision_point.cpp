/*
 * Tracks which detectors touch one spot and reports whether it is clear. A detector destroyed
 * while overlapping may stay listed until some later removal, but the query skips it, so the
 * answer does not wait for that cleanup.
 */
#include "project/attachments/collision_point.h"

#include <algorithm>

#include "project/attachments/collision_detector.h"

namespace game {

bool CollisionPoint::IsFree() const {
  return std::none_of(_colliders.begin(), _colliders.end(),
                      [](const engine::Ref<CollisionDetector>& d) { return d.IsAlive(); });
}

void CollisionPoint::AddCollider(CollisionDetector& detector) {
  const engine::Ref<CollisionDetector> ref(&detector);
  // One entry per detector, even when it enters repeatedly.
  if (std::find(_colliders.begin(), _colliders.end(), ref) == _colliders.end()) {
    _colliders.push_back(ref);
  }
}

void CollisionPoint::RemoveCollider(CollisionDetector& detector) {
  const engine::Ref<CollisionDetector> ref(&detector);
  _colliders.erase(std::remove(_colliders.begin(), _colliders.end(), ref), _colliders.end());
  // Entries of destroyed detectors go too; they read as empty and block nothing.
  _colliders.erase(
      std::remove_if(_colliders.begin(), _colliders.end(),
                     [](const engine::Ref<CollisionDetector>& d) { return !d.IsAlive(); }),
      _colliders.end());
}

}  // namespace game
