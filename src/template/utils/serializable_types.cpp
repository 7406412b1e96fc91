/*
 * Turns floats into text that reads back as the same value, and uses it to print the vector and
 * quaternion records. FloatText settles the digit count first and the layout second; the Describe
 * methods list the components by name.
 */
#include "template/utils/serializable_types.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace framework {

std::string FloatText(float value) {
  if (std::isnan(value)) {
    return "NaN";
  }
  if (std::isinf(value)) {
    return value > 0 ? "Infinity" : "-Infinity";
  }
  // The fewest significant digits that read back exactly (9 always do for a float).
  char buf[48];
  int digits = 1;
  // Stops at the first count that reads back equal, so 0.1 needs one digit; 9 is the fallback and
  // needs no test.
  for (; digits < 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(value));
    if (std::strtof(buf, nullptr) == value) {
      break;
    }
  }
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(value));
  const char* e = std::strchr(buf, 'e');
  // Taken from the rounded text, not the value: the float for 0.00001 lies just below it, yet its
  // text is 1e-05, so the exponent is -5.
  const int exponent = e ? std::atoi(e + 1) : 0;
  if (exponent > -5 && exponent < 15) {
    // Decimals still needed after the point: 2.5 has two digits and exponent 0, giving 1; 1e10
    // gives -10, held at 0.
    std::snprintf(buf, sizeof buf, "%.*f", std::max(0, digits - 1 - exponent),
                  static_cast<double>(value));
  } else {
    std::snprintf(buf, sizeof buf, "%.*E", digits - 1, static_cast<double>(value));
  }
  // printf and strtof follow the C locale together; the text always takes '.'.
  std::string out = buf;
  std::replace(out.begin(), out.end(), ',', '.');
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
