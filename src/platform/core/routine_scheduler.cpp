/*
 * Runs routines from their start to their end. Start takes the coroutine frame over from the
 * Routine, runs the first stretch at once and keeps the shared state in a list; ResumeReady then
 * walks that list and resumes the routines whose wait is over. Stopping only sets a flag, and the
 * frame is freed when Reap drops the state at the end of a pass and no one else holds it.
 */
#include "platform/core/routine_scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/recycled_blocks.h"

namespace engine {

RoutineState::~RoutineState() {
  if (Coroutine) {
    Coroutine.destroy();
  }
}

RoutineScheduler::~RoutineScheduler() { _routines.clear(); }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!routine.Valid()) {
    return {};
  }
  if (!owner.GetSceneObject().ActiveInHierarchy() || owner.IsDestroyRequested()) {
    Log::Warning("Routine of " + owner.TypeName() + " on " + owner.GetSceneObject().Path() +
                 " not started: the object is inactive");
    return {};  // the routine is dropped unstarted
  }
  auto state = std::allocate_shared<RoutineState>(detail::RecycledAllocator<RoutineState>{});
  state->Coroutine = routine.Release();
  state->Owner = &owner;
  state->OwnerToken = owner.LifeToken();
  // Listed before its first step, so that a StopAll made from inside that step already finds it.
  _routines.push_back(state);
  RunStep(state);
  return RoutineHandle(state);
}

void RoutineScheduler::Stop(const Component& owner, const RoutineHandle& handle) {
  auto state = handle._state.lock();
  if (state && state->Owner == &owner) {
    state->Stopped = true;
  }
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (const auto& s : _routines) {
    if (s->Owner == &owner) {
      s->Stopped = true;
    }
  }
}

// The coroutine suspends at its end instead of freeing itself, so done() and the stored exception
// can still be read after resume returns.
void RoutineScheduler::RunStep(const std::shared_ptr<RoutineState>& state) {
  state->Running = true;
  state->Coroutine.resume();
  state->Running = false;
  if (state->Coroutine.done()) {
    state->Done = true;
    if (std::exception_ptr error = state->Coroutine.promise().Error) {
      std::string what = "unknown exception";
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        what = e.what();
      } catch (...) {
      }
      // The step may have destroyed its own owner, so the token is checked before the pointer is
      // used.
      std::string owner = state->OwnerToken.expired() ? std::string("a destroyed component")
                                                      : state->Owner->TypeName();
      Log::Error("Exception in a routine of " + owner + ": " + what);
    }
  }
}

void RoutineScheduler::ResumeReady(int frame, double now) {
  // Routines started during the pass are appended beyond this count and wait for a later one.
  // Access is by index because such an append may move the vector's storage.
  const std::size_t count = _routines.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::shared_ptr<RoutineState> state = _routines[i];
    if (state->Done || state->Stopped) {
      continue;
    }
    if (state->OwnerToken.expired()) {
      state->Stopped = true;
      continue;
    }
    auto& promise = state->Coroutine.promise();
    // Holds back a routine that already ran in this frame: one suspended in frame 12 is not
    // considered before the frame number changes.
    if (promise.SuspendedFrame == frame) {
      continue;
    }
    bool ready = false;
    switch (promise.WaitKind) {
      case Routine::promise_type::Wait::None:
      case Routine::promise_type::Wait::NextFrame:
        ready = true;
        break;
      case Routine::promise_type::Wait::Seconds:
        ready = now >= promise.TargetTime;
        break;
      case Routine::promise_type::Wait::Until:
        try {
          // An empty condition counts as met; calling it would throw.
          ready = !promise.Condition || promise.Condition();
        } catch (const std::exception& e) {
          Log::Error(std::string("Exception in a routine's wait condition: ") + e.what());
          state->Stopped = true;
        }
        break;
    }
    if (ready && !state->Stopped) {
      promise.WaitKind = Routine::promise_type::Wait::None;
      // Frees what the condition captured; the next co_await fills the wait record anew.
      promise.Condition = nullptr;
      RunStep(state);
    }
  }
  Reap();
}

void RoutineScheduler::Reap() {
  _routines.erase(std::remove_if(_routines.begin(), _routines.end(),
                                 [](const std::shared_ptr<RoutineState>& s) {
                                   // A stopped routine may still be inside resume, and destroying
                                   // a coroutine that is not suspended is undefined behaviour. It
                                   // stays listed until a later pass.
                                   return (s->Done || s->Stopped) && !s->Running;
                                 }),
                  _routines.end());
}

}  // namespace engine
