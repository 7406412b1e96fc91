#pragma once
// Marks an object that can lie on a loose object and block it: its collider registers with
// every collision point it overlaps, through trigger contacts.
#include "platform/core/component.h"
#include "platform/core/type_descriptor.h"

namespace game {

class CollisionDetector : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void Describe(engine::TypeBuilder<CollisionDetector>& t) { t.Base<engine::Component>(); }
};

}  // namespace game
