/*
 * Measures the days between a stamp kept in the store and the caller's time; SetCurrentDay moves
 * that stamp.
 */
#include "template/time/daily_detector.h"

#include <cmath>

namespace framework {
namespace {

// Independent of the floating-point rounding mode.
std::int32_t RoundHalfToEven(float value) {
  // 2.5 has below 2, which is even, and stays 2; 3.5 has below 3, odd, and gives 4; -2.5 has below
  // -3, odd, and gives -2.
  const float below = std::floor(value);
  const float fraction = value - below;
  const bool belowIsOdd = std::fmod(below, 2.0f) != 0.0f;
  const float rounded =
      (fraction > 0.5f || (fraction == 0.5f && belowIsOdd)) ? below + 1.0f : below;
  return static_cast<std::int32_t>(rounded);
}

}  // namespace

std::int32_t DailyDetector::GetCurrentDay(DateTime now) {
  const std::int64_t stamp = _savable.GetLong(_saveId, now.Ticks);
  const double days = static_cast<double>(ElapsedTicks(stamp, now.Ticks)) /
                      static_cast<double>(DateTime::TicksPerDay);
  return RoundHalfToEven(static_cast<float>(days));
}

void DailyDetector::SetCurrentDay(DateTime now) { _savable.SaveLong(_saveId, now.Ticks); }

}  // namespace framework
