// Any bytes as the game settings file.
#include <cstdint>

#include "fuzz_support.h"
#include "platform/sdk/game_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Harness& h = fuzz::Harness::Get();
  engine::Log::Clear();
  const auto file = h.Put("configs/fuzz_settings.json", data, size);
  engine::GameSettings::Load(file);
  return 0;
}
