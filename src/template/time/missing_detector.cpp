/*
 * Turns a per-frame tick into a check for gaps in wall-clock time: the constructor joins the
 * TimeService, and OnUpdate compares the clock with the stored stamp before moving it.
 */
#include "template/time/missing_detector.h"

#include <algorithm>

namespace framework {

MissingDetector::MissingDetector(SavableAPI& savableApi, TimeService& timeService,
                                 std::uint16_t saveId, WallClock clock)
    : _savableApi(savableApi),
      _id(saveId),
      _clock(std::move(clock)),
      _timeService(timeService.GetHandle()) {
  timeService.Register(*this);
}

MissingDetector::~MissingDetector() {
  if (const auto service = _timeService.lock()) {
    (*service)->UnRegister(*this);
  }
}

void MissingDetector::Register(IMissingHandler& handler) { _list.push_back(&handler); }

void MissingDetector::UnRegister(IMissingHandler& handler) {
  const auto found = std::find(_list.begin(), _list.end(), &handler);
  if (found != _list.end()) {
    _list.erase(found);
  }
}

void MissingDetector::OnUpdate(float /*deltaTime*/) {
  const DateTime now = _clock();
  const std::int64_t stamp = _savableApi.GetLong(_id, now.Ticks);
  const double secondsAway = static_cast<double>(ElapsedTicks(stamp, now.Ticks)) /
                             static_cast<double>(DateTime::TicksPerSecond);
  // With no stamp the default is now and the gap 0; a clock set back an hour gives -3600, which is
  // not reported either.
  if (secondsAway > ThresholdSeconds) {
    // Handlers may register or unregister while being told.
    for (std::size_t i = 0; i < _list.size(); ++i) {
      // An index stays usable when a registration makes the vector reallocate; an iterator would
      // not.
      _list[i]->OnMissing(secondsAway);
    }
  }
  _savableApi.SaveLong(_id, now.Ticks);
}

}  // namespace framework
