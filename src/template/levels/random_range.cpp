/*
 * Draws integers from one shared Mersenne Twister, or from a replacement source while one is set.
 * The shared state is created on first use and has no lock.
 */
#include "template/levels/random_range.h"

#include <random>

namespace framework {
namespace {

struct State {
  std::mt19937 Engine{std::random_device{}()};
  RandomRange::Source Override;
};

State& Shared() {
  static State state;
  return state;
}

}  // namespace

int RandomRange::Range(int minInclusive, int maxExclusive) {
  // An empty range would be undefined for the distribution.
  if (maxExclusive <= minInclusive) {
    return minInclusive;
  }
  State& state = Shared();
  if (state.Override) {
    return state.Override(minInclusive, maxExclusive);
  }
  // This distribution includes both ends, hence the minus one: Range(0, 3) draws 0, 1 or 2.
  std::uniform_int_distribution<int> draw(minInclusive, maxExclusive - 1);
  return draw(state.Engine);
}

// An empty source hands drawing back to the generator.
void RandomRange::SetSource(Source source) { Shared().Override = std::move(source); }

void RandomRange::Seed(std::uint32_t seed) { Shared().Engine.seed(seed); }

}  // namespace framework
