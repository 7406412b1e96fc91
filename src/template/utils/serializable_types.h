#pragma once
// Plain value records that scene and save data can hold, converting to and from the engine's
// 3-vector and quaternion component by component. Text forms "[x, y, z]" and "[x, y, z, w]",
// each float in its default text form (FloatText).
#include <string>

#include "platform/core/math.h"
#include "platform/core/type_descriptor.h"

namespace framework {

// The shortest text that reads back as the same float: "1", "0.1", "-2.5", "0.33333334",
// "10000000000"; scientific below 1E-04 and from 1E+15 on ("1E-05", "1E+15"); "NaN",
// "Infinity", "-Infinity". Always '.' as the decimal mark, whatever the locale.
std::string FloatText(float value);

struct SerializableVector3 {
  float x = 0, y = 0, z = 0;

  constexpr SerializableVector3() = default;
  constexpr SerializableVector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr SerializableVector3(engine::Vector3 v) : x(v.x), y(v.y), z(v.z) {}  // NOLINT
  constexpr operator engine::Vector3() const { return {x, y, z}; }              // NOLINT

  std::string ToString() const;
  static void Describe(engine::TypeBuilder<SerializableVector3>& t);
};

struct SerializableQuaternion {
  float x = 0, y = 0, z = 0, w = 0;

  constexpr SerializableQuaternion() = default;
  constexpr SerializableQuaternion(float x_, float y_, float z_, float w_)
      : x(x_), y(y_), z(z_), w(w_) {}
  constexpr SerializableQuaternion(engine::Quaternion q)  // NOLINT
      : x(q.x), y(q.y), z(q.z), w(q.w) {}
  constexpr operator engine::Quaternion() const { return {x, y, z, w}; }  // NOLINT

  std::string ToString() const;
  static void Describe(engine::TypeBuilder<SerializableQuaternion>& t);
};

}  // namespace framework
