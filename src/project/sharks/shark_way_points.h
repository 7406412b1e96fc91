#pragma once
// The level's way points, shared by all sharks. All three must be set.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/type_descriptor_fwd.h"

namespace game {

class SharkWayPoints : public engine::Component {
 public:
  engine::Ref<engine::Transform> WayPoint_1;  // editor
  engine::Ref<engine::Transform> WayPoint_2;  // editor
  engine::Ref<engine::Transform> WayPoint_3;  // editor

  static void Describe(engine::TypeBuilder<SharkWayPoints>& t);
};

}  // namespace game
