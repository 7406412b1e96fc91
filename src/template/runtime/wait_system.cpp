/*
 * Each public wait starts a coroutine on this component that suspends first, then hands its
 * callback to one shared guard, which logs, skips or invokes it.
 */
#include "template/runtime/wait_system.h"

#include <exception>
#include <string>

#include "platform/core/log.h"

namespace framework {

engine::RoutineHandle WaitSystem::WaitRoutine(float seconds, CallBack callBack) {
  return StartRoutine(WaitCor(seconds, std::move(callBack)));
}

engine::RoutineHandle WaitSystem::WaitFrameRoutine(CallBack callBack) {
  return StartRoutine(WaitFrameCor(std::move(callBack)));
}

// The callback is a by-value parameter, so it lives in the coroutine frame across the suspension;
// a reference could dangle once the caller has returned.
engine::Routine WaitSystem::WaitCor(float seconds, CallBack callBack) {
  co_await engine::Seconds{seconds};
  ValidateAndInvokeCallBack(callBack);
}

engine::Routine WaitSystem::WaitFrameCor(CallBack callBack) {
  co_await engine::NextFrame{};
  ValidateAndInvokeCallBack(callBack);
}

void WaitSystem::ValidateAndInvokeCallBack(const CallBack& callBack) {
  if (callBack.IsEmpty()) {
    engine::Log::Error("WaitSystem: the callback of a finished wait is absent");
    return;
  }
  if (!callBack.HasReceiver()) {
    return;
  }
  // Exceptions stop here, so a throwing callback does not unwind into the coroutine that was
  // waiting.
  try {
    callBack.Invoke();
  } catch (const std::exception& e) {
    engine::Log::Error("WaitSystem: a callback on " + callBack.ReceiverName() + " threw " +
                       engine::Demangle(typeid(e).name()) + ": " + e.what());
  } catch (...) {
    engine::Log::Error("WaitSystem: a callback on " + callBack.ReceiverName() +
                       " threw an unknown exception");
  }
}

}  // namespace framework
