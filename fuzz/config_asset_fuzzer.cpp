// Any bytes as the game's tuning asset, read by a fresh loader each time (assets are cached).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Harness& h = fuzz::Harness::Get();
  h.Put("configs/fuzz.json", data, size);
  engine::SceneLoader loader(h.Levels());
  std::string error;
  if (!loader.LoadAsset("configs/fuzz.json", "GeneralConfigs", &error) && error.empty()) {
    std::abort();
  }
  return 0;
}
