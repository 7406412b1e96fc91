#pragma once
// A spot of an object that must be clear for the rope to drag the object. Its scene object
// carries a trigger collider; detectors register while they overlap it.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_descriptor.h"

namespace game {

class CollisionDetector;

class CollisionPoint : public engine::Component {
 public:
  // No live detector overlaps it (a destroyed detector no longer lies on anything).
  bool IsFree() const;
  // Appends the detector unless it is listed already.
  void AddCollider(CollisionDetector& detector);
  // Removes the detector if it is listed.
  void RemoveCollider(CollisionDetector& detector);

  static void Describe(engine::TypeBuilder<CollisionPoint>& t) { t.Base<engine::Component>(); }

 private:
  std::vector<engine::Ref<CollisionDetector>> _colliders;
};

}  // namespace game
