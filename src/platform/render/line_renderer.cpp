/*
 * Supplies a line's points from its callback or its stored positions, and registers its data
 * fields by name.
 */
#include "platform/render/line_renderer.h"

#include "platform/core/type_descriptor.h"

namespace engine {

void LineRenderer::CollectPoints(std::vector<Vector3>& out) const {
  // Emptied first, so a reused buffer never shows the previous line's points.
  out.clear();
  if (PointSource) {
    PointSource(out);
  } else {
    out.insert(out.end(), Positions.begin(), Positions.end());
  }
}

void LineRenderer::Describe(TypeBuilder<LineRenderer>& t) {
  t.Field("Positions", &LineRenderer::Positions);
  t.Field("Width", &LineRenderer::Width);
  t.Field("Smoothing", &LineRenderer::Smoothing);
  t.Field("Material", &LineRenderer::Material);
}

}  // namespace engine
