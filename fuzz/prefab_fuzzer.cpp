// Any bytes as a prefab file that a scene places twice (once plainly, once with overrides).
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Harness& h = fuzz::Harness::Get();
  h.Put("prefabs/fuzz.json", data, size);
  const bool ok = h.LoadScene(R"({"objects": [{"name": "A", "prefab": "prefabs/fuzz.json"},
      {"name": "B", "prefab": "prefabs/fuzz.json", "position": [1, 0, 0],
       "children": [{"name": "Head", "active": false}],
       "components": [{"type": "Rigidbody", "fields": {"Mass": 2}}]}]})");
  if (!ok && engine::Log::Count(engine::LogLevel::Error) != 1) {
    std::abort();
  }
  return 0;
}
