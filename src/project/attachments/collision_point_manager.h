#pragma once
// Gathers the collision points of one attach point: the object may be dragged only while all
// of them are clear.
#include <vector>

#include "project/attachments/collision_point.h"
#include "template/di/injected_mono.h"

namespace game {

class CollisionPointManager : public framework::InjectedMono {
 public:
  // True without collision points, otherwise only when every one is free.
  bool IsFree() const;

  static void Describe(engine::TypeBuilder<CollisionPointManager>& t);

 private:
  std::vector<engine::Ref<CollisionPoint>>
      _collisionPoints;  // GetChild: own and active descendants
};

}  // namespace game
