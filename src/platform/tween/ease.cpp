#include "platform/tween/ease.h"

#include "platform/core/math.h"

namespace engine {

float EvaluateEase(Ease ease, float t) {
  // NaN fails both comparisons inside Clamp01, so it is caught first.
  t = t == t ? Mathf::Clamp01(t) : 0.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::InOutQuad:
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::OutQuad:
      break;
  }
  return t * (2.0f - t);
}

}  // namespace engine
