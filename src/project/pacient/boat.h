#pragma once
// Where rescued patients go: a carried patient ends at PacientPosition's world position and
// world rotation, with its local scale.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/type_descriptor_fwd.h"

namespace game {

class Boat : public engine::Component {
 public:
  engine::Ref<engine::Transform> PacientPosition;  // editor; must be set

  static void Describe(engine::TypeBuilder<Boat>& t);
};

}  // namespace game
