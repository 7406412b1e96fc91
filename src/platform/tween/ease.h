#pragma once
// Ease curves: map a tween's normalised time (0 at the start, 1 at the end) to its progress.
namespace engine {

enum class Ease {
  OutQuad,  // the default: fast start, gentle stop
  Linear,
  InQuad,
  InOutQuad,
};

// Progress for normalised time t; t is clamped to [0, 1], and 0 and 1 map to 0 and 1 exactly.
float EvaluateEase(Ease ease, float t);

}  // namespace engine
