#pragma once
// How many days have passed since a remembered moment. The stamp lives in the store's long table
// under its id; the caller chooses local or universal time and must use the same one throughout.
#include <cstdint>

#include "template/savable/savable_api.h"
#include "template/time/date_time.h"

namespace framework {

class DailyDetector {
 public:
  // `savable` must outlive the detector.
  DailyDetector(SavableAPI& savable, std::uint16_t saveId) : _savable(savable), _saveId(saveId) {}

  // Whole days from the stamp to `now`, rounded to nearest, halves to even; negative before the
  // stamp. With no stamp stored, `now` becomes the stamp and the answer is 0.
  std::int32_t GetCurrentDay(DateTime now);
  void SetCurrentDay(DateTime now);

 private:
  SavableAPI& _savable;
  std::uint16_t _saveId;
};

}  // namespace framework
