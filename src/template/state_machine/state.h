#pragma once
// One state of a StateMachine: a component that the machine enters, ticks and leaves.
#include "platform/core/component.h"
#include "platform/core/type_descriptor.h"

namespace framework {

class StateMachine;

class State : public engine::Component {
 public:
  // The owning machine, set by the machine when it is created.
  engine::Ref<framework::StateMachine> StateMachine;

  virtual void StateEnter() = 0;
  virtual void StateUpdate() = 0;
  virtual void StateFixedUpdate() = 0;
  virtual void StateExit() = 0;

  static void Describe(engine::TypeBuilder<State>& t) { t.Base<engine::Component>(); }
};

}  // namespace framework
