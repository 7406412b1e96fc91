// Any bytes as a scene file: the loader either builds the scene or reports one error; it never
// aborts, overflows its stack or leaves part of the file behind.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Harness& h = fuzz::Harness::Get();
  const bool ok = h.LoadScene(std::string(reinterpret_cast<const char*>(data), size));
  if (!ok && engine::Log::Count(engine::LogLevel::Error) != 1) {
    std::abort();  // a refusal is exactly one error line
  }
  return 0;
}
