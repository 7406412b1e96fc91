#pragma once
// Shows the patient's lifebuoy model while the lifebuoy is caught. OnAttach / OnDetach are bound
// in the scene to the lifebuoy point's events.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/type_descriptor_fwd.h"

namespace game {

class PacientLifebuoy : public engine::Component {
 public:
  void OnAttach();
  void OnDetach();

  static void Describe(engine::TypeBuilder<PacientLifebuoy>& t);

 private:
  engine::Ref<engine::SceneObject> _mesh;  // editor: the visible lifebuoy model
};

}  // namespace game
