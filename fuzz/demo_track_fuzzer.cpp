// Any bytes as a demo track.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/demo/demo_track.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto track = engine::DemoTrack::Parse(
      std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", &error);
  if (!track && error.empty()) {
    std::abort();  // a refusal always says why
  }
  return 0;
}
