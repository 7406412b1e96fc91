/*
 * Turns system-clock moments into ticks by rescaling the time since 1970 and adding
 * UnixEpochTicks; local time differs from universal time just in the offset passed.
 */
#include "template/time/date_time.h"

#include <ctime>

namespace framework {

DateTime DateTime::FromSystemClock(std::chrono::system_clock::time_point moment,
                                   std::chrono::seconds utcOffset) {
  using Tick = std::chrono::duration<std::int64_t, std::ratio<1, TicksPerSecond>>;
  const auto sinceEpoch = std::chrono::duration_cast<Tick>(moment.time_since_epoch() + utcOffset);
  return DateTime{UnixEpochTicks + sinceEpoch.count()};
}

DateTime DateTime::UtcNow() { return FromSystemClock(std::chrono::system_clock::now()); }

DateTime DateTime::LocalNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // The offset is in seconds east of UTC, daylight saving included: 3600 moves the ticks on by
  // 36,000,000,000.
  return FromSystemClock(now, std::chrono::seconds(local.tm_gmtoff));
}

}  // namespace framework
