/*
 * Draws numbers, ranges and directions from one shared generator, created on first use. Reseeding
 * it through InitState therefore affects the results of all the functions here.
 */
#include "platform/core/random.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

namespace engine::Random {
namespace {

std::mt19937& Generator() {
  static std::mt19937 generator(
      static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return generator;
}

}  // namespace

void InitState(std::uint32_t seed) { Generator().seed(seed); }

int Range(int min, int maxExclusive) {
  if (maxExclusive <= min) {
    return min;
  }
  return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Generator());
}

float Range(float min, float max) {
  if (!(max > min)) {
    return min;
  }
  // The distribution leaves out its upper end, so that end is moved one float up to let max itself
  // come out.
  return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(Generator());
}

float Value() { return Range(0.0f, 1.0f); }

Vector3 OnUnitSphere() {
  // Uniform on the sphere: height uniform in [-1, 1], longitude uniform.
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::uniform_real_distribution<float> turn(0.0f, 2.0f * kPi);
  float z = unit(Generator());
  float a = turn(Generator());
  // The circle at height z has this radius: z = 0.6 gives 0.8, and 0.36 + 0.64 = 1.
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

}  // namespace engine::Random
