/*
 * Looks states up by name and moves between them in two steps. SetState exits the current state
 * and starts a coroutine, which enters the next one after the wait. Until then activeState is
 * unchanged, so Update and FixedUpdate still tick the old state.
 */
#include "template/state_machine/state_machine.h"

#include "platform/core/log.h"

namespace framework {

void StateMachine::Awake() {
  for (const StateData& data : states) {
    stateDict[data.Name] = data;  // a later entry of the same name wins
    if (State* s = data.Component.Get()) {
      s->StateMachine = this;
    }
  }
}

void StateMachine::Update() {
  if (State* s = activeState.Get()) {
    s->StateUpdate();
  }
}

void StateMachine::FixedUpdate() {
  if (State* s = activeState.Get()) {
    s->StateFixedUpdate();
  }
}

void StateMachine::SetState(const std::string& state, float waitTime) {
  auto it = stateDict.find(state);
  if (it == stateDict.end()) {
    engine::Log::Error("State does not exist");
    return;
  }
  const engine::Ref<State> next = it->second.Component;
  if (next == activeState) {
    return;
  }
  activeStateName = state;
  if (State* current = activeState.Get()) {
    current->StateExit();
  }
  // A transition still waiting is dropped here, so it cannot enter its state after this newer
  // request.
  StopRoutine(transitionRoutine);
  transitionRoutine = StartRoutine(TransitionCor(waitTime, next));
}

engine::Routine StateMachine::TransitionCor(float waitTime, engine::Ref<State> next) {
  co_await engine::Seconds{waitTime};
  activeState = next;
  if (State* s = next.Get()) {
    s->StateEnter();
  }
}

}  // namespace framework
