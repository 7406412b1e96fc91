/*
 * Rounding, clamping, wrapping and zero tests for floats. Both zero tests depend on Epsilon, which
 * is measured on its first call and kept from then on.
 */
#include "template/utils/float_extension_methods.h"

#include <cmath>
#include <limits>

#include "platform/core/math.h"

namespace framework::FloatExtensionMethods {

float Epsilon() {
  // Measured, not assumed: a flush-to-zero mode turns the smallest denormal into zero.
  static const float epsilon = [] {
    // Volatile makes the multiplication happen at run time, under the processor's actual mode,
    // instead of being folded while compiling.
    volatile float denormal = std::numeric_limits<float>::denorm_min();
    volatile float product = denormal * 1.0f;
    return product == 0.0f ? std::numeric_limits<float>::min()
                           : std::numeric_limits<float>::denorm_min();
  }();
  return epsilon;
}

// In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
int RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }

float Clamp(float f, float min, float max) { return engine::Mathf::Clamp(f, min, max); }

float Clamp01(float f) { return engine::Mathf::Clamp01(f); }

float Abs(float f) { return std::fabs(f); }

bool IsEqualToZero(float f) { return std::fabs(f) < Epsilon(); }

// Not the exact opposite of IsEqualToZero: for a value of exactly Epsilon, or not-a-number, both
// return false.
bool NotEqualToZero(float f) { return Epsilon() < std::fabs(f); }

float Wrap180(float f) {
  // The remainder keeps the sign of f: 270 becomes -90, -190 becomes 170, and 540 leaves 180,
  // which stays.
  float r = std::fmod(f, 360.0f);
  if (r < -180.0f) {
    return r + 360.0f;
  }
  if (r > 180.0f) {
    return r - 360.0f;
  }
  return r;
}

float Wrap1(float f) {
  float r = std::fmod(f, 1.0f);
  // A negative remainder moves up by one: -1.25 leaves -0.25 and gives 0.75.
  return r < 0.0f ? r + 1.0f : r;
}

float GetFraction(float f) { return f - std::floor(f); }

}  // namespace framework::FloatExtensionMethods
