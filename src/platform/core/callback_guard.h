#pragma once
// Engine callbacks into game code run under a guard: an exception is logged as an error naming
// the component and the callback, and the frame goes on.
#include <exception>
#include <string>

#include "platform/core/log.h"
#include "platform/core/object.h"

namespace engine {

template <class F>
void GuardedCall(const Object& target, const char* callback, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error("Exception in " + target.TypeName() + "." + callback + ": " + e.what());
  } catch (...) {
    Log::Error("Exception in " + target.TypeName() + "." + callback);
  }
}

}  // namespace engine
