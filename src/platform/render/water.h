#pragma once
// The water of a level: a surface at `SurfaceY` (world units) across the view, `DeepColor` where
// the view looks steeply down into it, `SurfaceColor` (and the sky's reflection) towards the
// horizon; whatever lies below the surface is tinted towards `DeepColor` with depth, fully at
// `FadeDepth` metres down.
#include "platform/core/component.h"
#include "platform/core/type_descriptor_fwd.h"

namespace engine {

class Water : public Component {
 public:
  float SurfaceY = 0.0f;
  Color SurfaceColor{0.22f, 0.62f, 0.78f,
                     0.6f};  // alpha: opacity; what lies below shows through the rest
  Color DeepColor{0.02f, 0.22f, 0.40f, 1.0f};
  float FadeDepth = 3.0f;
  float Width = 60.0f;       // x extent, centred on the scene object
  float Length = 80.0f;      // z extent, centred on the scene object (reach past the camera)
  float WaveHeight = 0.05f;  // metres, 0 for a still surface

  static void Describe(TypeBuilder<Water>& t);
};

}  // namespace engine
