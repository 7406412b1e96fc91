#pragma once
// The progression's source of random build indices, replaceable so tests can script the draws.
// The default draws uniformly from a std::mt19937 seeded once from the platform's random device.
// Process-wide, main thread only.
#include <cstdint>
#include <functional>

namespace framework {

class RandomRange {
 public:
  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  using Source = std::function<int(int minInclusive, int maxExclusive)>;

  static int Range(int minInclusive, int maxExclusive);

  // Replaces the source; an empty one restores the default.
  static void SetSource(Source source);
  // Reseeds the default source (a fixed seed gives a repeatable sequence).
  static void Seed(std::uint32_t seed);
};

}  // namespace framework
