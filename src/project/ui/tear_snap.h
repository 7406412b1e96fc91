#pragma once
// A torn rope is seen, not only read on the lose screen: where a rope breaks, a bright flash
// swells and fades (a third of a second) while the two ends fly back. One flash per rope and
// tear; the flash is a child of this component's object, made on the first tear and reused.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_descriptor_fwd.h"
#include "platform/rope/rope.h"

namespace game {

class TearSnap : public engine::Component {
 public:
  static constexpr float kSeconds = 0.35f;

  // Seconds since the last flash began; below 0 before any.
  float Age() const { return _age; }
  engine::SceneObject* Flash() const { return _flash.Get(); }

  static void Describe(engine::TypeBuilder<TearSnap>& t);

 protected:
  void LateUpdate() override;

 private:
  void Begin(engine::Vector3 at);

  std::vector<engine::Ref<engine::Rope>> _torn;  // ropes already flashed for their tear
  engine::Ref<engine::SceneObject> _flash;
  float _age = -1;
};

}  // namespace game
