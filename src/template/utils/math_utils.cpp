/*
 * Reduces angles with fmod, whose result keeps the input's sign: wrapping 270 gives -90,
 * unwrapping -90 gives 270.
 */
#include "template/utils/math_utils.h"

#include <cmath>

namespace framework::MathUtils {

float WrapAngle(float angle) {
  float r = std::fmod(angle, 360.0f);
  return r > 180.0f ? r - 360.0f : r;
}

float UnwrapAngle(float angle) {
  if (angle >= 0.0f) {
    return angle;
  }
  return 360.0f - std::fmod(-angle, 360.0f);
}

}  // namespace framework::MathUtils
