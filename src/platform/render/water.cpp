/*
 * Exposes the water's settings by name to the type descriptor, tying each name to its member; no
 * value is checked or changed here.
 */
#include "platform/render/water.h"

#include "platform/core/type_descriptor.h"

namespace engine {

void Water::Describe(TypeBuilder<Water>& t) {
  t.Field("SurfaceY", &Water::SurfaceY);
  t.Field("SurfaceColor", &Water::SurfaceColor);
  t.Field("DeepColor", &Water::DeepColor);
  t.Field("FadeDepth", &Water::FadeDepth);
  t.Field("Width", &Water::Width);
  t.Field("Length", &Water::Length);
  t.Field("WaveHeight", &Water::WaveHeight);
}

}  // namespace engine
