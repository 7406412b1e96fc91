#include "template/utils/serializable_types.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace framework {

std::string FloatText(float value) {
  if (std::isnan(value)) {
    return "NaN";
  }
  if (std::isinf(value)) {
    return value > 0 ? "Infinity" : "-Infinity";
  }
  // The fewest significant digits that read back exactly (9 always do for a float).
  char buf[32];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(buf, nullptr) == value) {
      break;
    }
  }
  std::string out = buf;
  for (char& c : out) {
    if (c == 'e') {
      c = 'E';
    }
  }
  return out;
}

std::string SerializableVector3::ToString() const {
  return "[" + FloatText(x) + ", " + FloatText(y) + ", " + FloatText(z) + "]";
}

void SerializableVector3::Describe(engine::TypeBuilder<SerializableVector3>& t) {
  t.Field("x", &SerializableVector3::x);
  t.Field("y", &SerializableVector3::y);
  t.Field("z", &SerializableVector3::z);
}

std::string SerializableQuaternion::ToString() const {
  return "[" + FloatText(x) + ", " + FloatText(y) + ", " + FloatText(z) + ", " + FloatText(w) + "]";
}

void SerializableQuaternion::Describe(engine::TypeBuilder<SerializableQuaternion>& t) {
  t.Field("x", &SerializableQuaternion::x);
  t.Field("y", &SerializableQuaternion::y);
  t.Field("z", &SerializableQuaternion::z);
  t.Field("w", &SerializableQuaternion::w);
}

}  // namespace framework
