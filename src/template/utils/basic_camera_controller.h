#pragma once
// Drag-to-pan: while the primary pointer is held, the object moves at `Speed` (units per second)
// against the drag's direction, in the horizontal plane (its right and up axes with the height
// dropped). Only the direction of the drag counts, not its length.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/type_descriptor.h"

namespace framework {

class BasicCameraController : public engine::Component {
 public:
  float Speed = 1;  // editor

  static void Describe(engine::TypeBuilder<BasicCameraController>& t);

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::SceneObject> _tr;  // its own transform, taken on the first frame
  engine::Vector2 _previousPos;          // normalized pointer position of the previous frame
};

}  // namespace framework
