#pragma once
// A thick smooth line through world points, drawn as a round tube. The points are set by whoever
// owns the line each frame; a `PointSource`, when set, is asked for them instead at draw-list
// time. Fewer than two points draw nothing. Particle ropes need no line of their own: the
// draw-list builder draws them, and a LineRenderer on a rope's object only lends its look
// (rope_look.h).
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_descriptor_fwd.h"
#include "platform/render/material.h"

namespace engine {

class LineRenderer : public Component {
 public:
  using PointSourceFn = std::function<void(std::vector<Vector3>& points)>;

  std::vector<Vector3> Positions;  // world space
  float Width = 0.06f;             // tube diameter, world units
  int Smoothing = 4;               // curve samples per segment (Catmull-Rom); 1 = straight pieces
  RenderMaterial Material;
  PointSourceFn PointSource;  // may be empty

  // The points to draw this frame: from PointSource when set, else Positions.
  void CollectPoints(std::vector<Vector3>& out) const;

  static void Describe(TypeBuilder<LineRenderer>& t);
};

}  // namespace engine
