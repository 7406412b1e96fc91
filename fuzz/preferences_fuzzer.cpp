// Any bytes as the stored preferences file.
#include <cstdint>

#include "fuzz_support.h"
#include "platform/core/preferences.h"

// The bytes go to a scratch file whose path the preferences get; the integer looked up is dropped,
// so no result is checked, only survival.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Harness& h = fuzz::Harness::Get();
  engine::Log::Clear();
  const auto file = h.Put("fuzz_preferences.txt", data, size);
  engine::Preferences preferences(file);
  (void)preferences.GetInt("level", 0);
  return 0;
}
