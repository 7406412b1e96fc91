#pragma once
// Date-time values as the save store keeps them: 100-nanosecond ticks since midnight at the start
// of 1 January of the year 1.
#include <chrono>
#include <cstdint>
#include <functional>

namespace framework {

struct DateTime {
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerDay = 864'000'000'000;
  static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01

  std::int64_t Ticks = 0;

  // A system-clock moment as seen at `utcOffset` from universal time.
  static DateTime FromSystemClock(std::chrono::system_clock::time_point moment,
                                  std::chrono::seconds utcOffset = std::chrono::seconds(0));
  static DateTime UtcNow();
  // The local wall clock: jumps with daylight-saving changes and clock settings.
  static DateTime LocalNow();
};

// toTicks - fromTicks, wrapping instead of overflowing: a stamp read from a file may be anything.
inline std::int64_t ElapsedTicks(std::int64_t fromTicks, std::int64_t toTicks) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(toTicks) -
                                   static_cast<std::uint64_t>(fromTicks));
}

// A source of "now" that detectors read; tests pass a fake.
using WallClock = std::function<DateTime()>;

}  // namespace framework
