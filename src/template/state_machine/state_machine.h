#pragma once
// Switches between named states. A change may be delayed: the old state is left at once (but
// keeps its per-frame calls) and the new one is entered after the wait, never inside SetState.
#include <map>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/type_descriptor.h"
#include "template/state_machine/state.h"
#include "template/state_machine/state_data.h"

namespace framework {

class StateMachine : public engine::Component {
 public:
  // Scene data, read when the machine is created; empty by default.
  std::vector<StateData> states;

  // Request a change to `state`, entered after `waitTime` seconds of scaled game time.
  void SetState(const std::string& state, float waitTime);
  // The name most recently requested (perhaps not entered yet).
  const std::string& ActiveStateName() const { return activeStateName; }
  // The state receiving the per-frame calls; nullptr at first.
  State* ActiveState() const { return activeState.Get(); }

  static void Describe(engine::TypeBuilder<StateMachine>& t) {
    t.Base<engine::Component>();
    t.Field("states", &StateMachine::states);
  }

 protected:
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  engine::Routine TransitionCor(float waitTime, engine::Ref<State> next);

  std::map<std::string, StateData> stateDict;
  engine::Ref<State> activeState;
  std::string activeStateName;
  engine::RoutineHandle transitionRoutine;
};

}  // namespace framework
