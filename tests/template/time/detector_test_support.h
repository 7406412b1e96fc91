#pragma once
// A store in memory and a clock the test sets, for the detectors' tests.
#include <memory>

#include "template/savable/memory_file_interface.h"
#include "template/savable/savable_api.h"
#include "template/time/date_time.h"

namespace detector_test {

inline constexpr const char* SavePath = "detectors.bin";
// 2024-06-11 00:00, as ticks.
inline constexpr std::int64_t SomeDay = 638'536'032'000'000'000;

inline std::int64_t Seconds(double seconds) {
  return static_cast<std::int64_t>(seconds * framework::DateTime::TicksPerSecond);
}
inline std::int64_t Days(double days) {
  return static_cast<std::int64_t>(days * static_cast<double>(framework::DateTime::TicksPerDay));
}

struct StoreOnMemory {
  std::shared_ptr<framework::MemoryFileInterface> File =
      std::make_shared<framework::MemoryFileInterface>();
  std::unique_ptr<framework::SavableAPI> Store =
      std::make_unique<framework::SavableAPI>(framework::SavableContext{SavePath}, File);
};

}  // namespace detector_test
