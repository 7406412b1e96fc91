// Any bytes as the build list.
#include <cstdint>
#include <vector>

#include "fuzz_support.h"

// The loader reads the list by file name, so the bytes go to a scratch file first; a refusal that
// leaves the error text empty aborts the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Harness& h = fuzz::Harness::Get();
  h.Put("fuzz_build.json", data, size);
  engine::Log::Clear();
  std::vector<engine::BuildEntry> entries;
  std::string error;
  if (!h.Loader().ReadBuildList("fuzz_build.json", entries, &error) && error.empty()) {
    std::abort();
  }
  return 0;
}
