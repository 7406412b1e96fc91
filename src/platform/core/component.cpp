/*
 * Turns changes of a component's enabled flag and life stage into guarded callbacks, and passes
 * routine requests to the current engine's scheduler. SetEnabled delivers a callback only once
 * Awake has been called and while the owner is active; enable and disable calls then pair up
 * through _enableCalled, so neither runs twice in a row.
 */
#include "platform/core/component.h"

#include "platform/core/callback_guard.h"
#include "platform/core/engine.h"

namespace engine {

Component::~Component() = default;

Scene& Component::GetScene() const { return _owner->GetScene(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) {
    return;
  }
  _enabled = enabled;
  if (!_awoken || _destroyed || !_owner->ActiveInHierarchy()) {
    return;
  }
  if (enabled) {
    CallEnable();
  } else {
    CallDisable();
  }
}

bool Component::IsActiveAndEnabled() const {
  return _enabled && !_destroyed && _owner->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return Engine::Current().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
  Engine::Current().Routines().Stop(*this, handle);
}

void Component::StopAllRoutines() { Engine::Current().Routines().StopAll(*this); }

void Component::CallAwake() {
  if (_awoken) {
    return;
  }
  _awoken = true;
  GuardedCall(*this, "Awake", [this] { Awake(); });
}

void Component::CallEnable() {
  if (_enableCalled || !_enabled || _destroyed) {
    return;
  }
  // Set before the callback, so an OnEnable that calls SetEnabled(false) already counts as
  // delivered and can get its OnDisable.
  _enableCalled = true;
  GuardedCall(*this, "OnEnable", [this] { OnEnable(); });
}

void Component::CallDisable() {
  if (!_enableCalled) {
    return;
  }
  _enableCalled = false;
  GuardedCall(*this, "OnDisable", [this] { OnDisable(); });
}

}  // namespace engine
