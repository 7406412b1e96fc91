// Any bytes as the stored preferences file: read, changed and written back (the .bak and the
// copy kept aside of an unreadable file included).
#include <cstdint>
#include <filesystem>

#include "fuzz_support.h"
#include "platform/core/preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Harness& h = fuzz::Harness::Get();
  engine::Log::Clear();
  const auto file = h.Put("prefs/preferences.txt", data, size);
  {
    engine::Preferences preferences(file);
    (void)preferences.GetInt("level", 0);
    preferences.SetInt("level", preferences.GetInt("level", 0) + 1);
    preferences.Flush();
  }
  // Each run starts from its input alone: no .bak or kept copy of an earlier one.
  std::error_code ec;
  std::filesystem::remove_all(file.parent_path(), ec);
  return 0;
}
