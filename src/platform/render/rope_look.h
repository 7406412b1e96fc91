#pragma once
// How a particle rope is drawn: a smooth tube through each piece's particles. A LineRenderer on
// the rope's object lends its width, smoothing and material; else a MeshRenderer there lends its
// material; else the rope is hemp-coloured and as thick as its particles. A renderer that lends
// its look to an enabled rope is not drawn on its own; a disabled one hides the rope.
#include "platform/render/material.h"

namespace engine {

class Component;
class Rope;

struct LineStyle {
  float Width = 0.08f;  // tube diameter, world units
  int Smoothing = 3;    // curve samples per segment
  RenderMaterial Material;
  bool Visible = true;
};

inline constexpr Color kHempColor{0.86f, 0.74f, 0.50f, 1.0f};

LineStyle RopeLineStyle(const Rope& rope);
// True when `renderer` sits on the object of an enabled rope (and so only lends its look).
bool LendsToRope(const Component& renderer);

}  // namespace engine
