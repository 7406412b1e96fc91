/*
 * Records in the coroutine's promise what a routine waits for and since which frame; the coroutine
 * then suspends and a scheduler reads the record to decide when to resume. Without a current
 * engine, frame and time read as zero.
 */
#include "platform/core/routine.h"

#include "platform/core/engine.h"
#include "platform/core/routine_scheduler.h"

namespace engine {
namespace {
int CurrentFrame() { return Engine::HasCurrent() ? Engine::Current().GetTime().FrameCount() : 0; }
double CurrentTime() { return Engine::HasCurrent() ? Engine::Current().GetTime().Now() : 0.0; }
}  // namespace

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  WaitKind = Wait::NextFrame;
  SuspendedFrame = CurrentFrame();
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Seconds s) {
  WaitKind = Wait::Seconds;
  SuspendedFrame = CurrentFrame();
  // The wait is stored as an absolute time: 1.5 s requested at 10.0 ends at 11.5.
  TargetTime = CurrentTime() + static_cast<double>(s.Value);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Until u) {
  WaitKind = Wait::Until;
  SuspendedFrame = CurrentFrame();
  Condition = std::move(u.Condition);
  return {};
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (_handle) {
      _handle.destroy();
    }
    _handle = o._handle;
    o._handle = {};
  }
  return *this;
}

Routine::~Routine() {
  if (_handle) {
    _handle.destroy();
  }
}

bool RoutineHandle::IsRunning() const {
  auto s = _state.lock();
  return s && !s->Done && !s->Stopped;
}

bool RoutineHandle::operator==(const RoutineHandle& o) const {
  // Compares ownership, not targets, so handles of two different ended routines stay unequal,
  // while two empty handles are equal.
  return !_state.owner_before(o._state) && !o._state.owner_before(_state);
}

}  // namespace engine
