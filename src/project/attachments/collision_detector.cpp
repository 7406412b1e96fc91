/*
 * Turns trigger contacts into entries on a CollisionPoint: entering adds this detector, leaving
 * removes it. The point owns the list, and objects without a CollisionPoint are ignored.
 */
#include "project/attachments/collision_detector.h"

#include "platform/physics/collider.h"
#include "project/attachments/collision_point.h"

namespace game {

void CollisionDetector::OnTriggerEnter(engine::Collider& other) {
  if (auto* point = other.GetSceneObject().GetComponent<CollisionPoint>()) {
    point->AddCollider(*this);
  }
}

void CollisionDetector::OnTriggerExit(engine::Collider& other) {
  if (auto* point = other.GetSceneObject().GetComponent<CollisionPoint>()) {
    point->RemoveCollider(*this);
  }
}

}  // namespace game
