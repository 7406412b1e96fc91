/*
 * Wraps logging and conditional calls as functions usable inside an expression; the callback form
 * of the length test leaves the comparison to the plain form.
 */
#include "template/utils/log_extensions.h"

#include "platform/core/log.h"

namespace framework::LogExtensions {

std::string Log(std::string s) {
  engine::Log::Info(s);
  return s;
}

bool If(bool b, const std::function<void()>& call) {
  if (b && call) {
    call();
  }
  return b;
}

bool Else(bool b, const std::function<void()>& call) {
  if (!b && call) {
    call();
  }
  return b;
}

engine::Vector3 IfMagnitude(engine::Vector3 v, float dist, const std::function<void()>& call) {
  // With an empty callback the length is not computed at all.
  if (call && IfMagnitude(v, dist)) {
    call();
  }
  return v;
}

bool IfMagnitude(engine::Vector3 v, float dist) { return v.Magnitude() <= dist; }

}  // namespace framework::LogExtensions
