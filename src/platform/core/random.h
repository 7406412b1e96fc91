#pragma once
// The engine's random source: one generator for the main thread, seeded from the clock at start
// (InitState makes a run repeatable). Not for other threads.
#include <cstdint>

#include "platform/core/math.h"

namespace engine::Random {

void InitState(std::uint32_t seed);
// An integer in [min, maxExclusive); min when the range is empty.
int Range(int min, int maxExclusive);
// A float in [min, max].
float Range(float min, float max);
// A float in [0, 1].
float Value();
// A point on the sphere of radius 1, uniformly spread.
Vector3 OnUnitSphere();

}  // namespace engine::Random
