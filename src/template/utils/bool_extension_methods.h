/*
 * Compile-time helpers that negate a bool or turn it into 1 or 0.
 */
#pragma once
namespace framework::BoolExtensionMethods {

constexpr bool Invert(bool b) { return !b; }
constexpr int ToInt(bool b) { return b ? 1 : 0; }

}  // namespace framework::BoolExtensionMethods
