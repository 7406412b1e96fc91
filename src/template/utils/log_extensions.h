#pragma once
// Expression-style logging and branching: each returns its input so it can sit inside an
// expression. An empty callback is skipped.
#include <functional>
#include <string>

#include "platform/core/math.h"

namespace framework::LogExtensions {

// Writes `s` to the engine log (information) and returns it.
std::string Log(std::string s);
// Calls `call` when `b` is true; returns `b`.
bool If(bool b, const std::function<void()>& call);
// Calls `call` when `b` is false; returns `b`.
bool Else(bool b, const std::function<void()>& call);
// Calls `call` when the length of `v` is at most `dist`; returns `v`.
engine::Vector3 IfMagnitude(engine::Vector3 v, float dist, const std::function<void()>& call);
bool IfMagnitude(engine::Vector3 v, float dist);

}  // namespace framework::LogExtensions
