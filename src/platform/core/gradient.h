#pragma once
// A colour gradient over [0, 1]: colour keys and alpha keys, each sorted by time when evaluated.
// A gradient without keys is white and opaque everywhere; one key holds its value everywhere.
//
//   scene or asset data: { "ColorKeys": [ { "Color": [1, 0, 0, 1], "Time": 0 }, ... ],
//                          "AlphaKeys": [ { "Alpha": 1, "Time": 0 } ], "Mode": "Blend" }
#include <vector>

#include "platform/core/math.h"
#include "platform/core/type_descriptor.h"

namespace engine {

enum class GradientMode { Blend = 0, Fixed = 1 };

struct GradientColorKey {
  Color KeyColor = Color::White();  // alpha ignored: alpha comes from the alpha keys
  float Time = 0;                   // 0..1
  static void Describe(TypeBuilder<GradientColorKey>& t);
};

struct GradientAlphaKey {
  float Alpha = 1;
  float Time = 0;  // 0..1
  static void Describe(TypeBuilder<GradientAlphaKey>& t);
};

struct Gradient {
  std::vector<GradientColorKey> ColorKeys;
  std::vector<GradientAlphaKey> AlphaKeys;
  // Blend: linear between neighbouring keys; Fixed: the first key at or after `time`.
  GradientMode Mode = GradientMode::Blend;

  Color Evaluate(float time) const;
  static void Describe(TypeBuilder<Gradient>& t);
};

}  // namespace engine
