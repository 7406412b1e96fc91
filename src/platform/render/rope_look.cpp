/*
 * Works out how a rope is drawn from the components beside it, starting from defaults that a
 * LineRenderer or, failing that, a MeshRenderer overrides.
 */
#include "platform/render/rope_look.h"

#include <cmath>

#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/rope/rope.h"

namespace engine {
namespace {

constexpr float kFallbackWidth = 0.075f;

float DefaultWidth(const Rope& rope) {
  const float width = rope.ParticleRadius * 2.0f;
  // Zero, negative, infinite and NaN widths all take the fallback.
  return std::isfinite(width) && width > 0 ? width : kFallbackWidth;
}

}  // namespace

LineStyle RopeLineStyle(const Rope& rope) {
  LineStyle style;
  style.Width = DefaultWidth(rope);
  style.Material.BaseColor = kHempColor;
  style.Material.Glossiness = 0.15f;
  // A LineRenderer wins even when disabled, which then hides the rope. A MeshRenderer lends only
  // material and visibility; the width stays the default.
  if (const auto* line = rope.GetComponent<LineRenderer>()) {
    style.Width = line->Width;
    style.Smoothing = line->Smoothing;
    style.Material = line->Material;
    style.Visible = line->Enabled();
  } else if (const auto* mesh = rope.GetComponent<MeshRenderer>()) {
    style.Material = mesh->Material;
    style.Visible = mesh->Enabled();
  }
  return style;
}

bool LendsToRope(const Component& renderer) {
  const Rope* rope = renderer.GetComponent<Rope>();
  return rope && rope->Enabled() && !rope->IsDestroyRequested();
}

}  // namespace engine
