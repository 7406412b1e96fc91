#pragma once
// Draws a primitive shape or one of the game's composed models at its scene object's world
// transform. Unit sizes (scale them with the transform):
//   Box 1x1x1; Sphere diameter 1; Capsule height 2, diameter 1 (along y); Cylinder height 2,
//   diameter 1 (along y); Plane 1x1 in x-z facing +y; Quad 1x1 in x-y facing -z (the camera);
//   Torus ring radius 0.5, tube radius 0.15, in x-z; Cone base diameter 1 at y 0, tip at y 1.
//   Models (about a metre across, see model_library.h): Hook, Lifebuoy, Boat, Shark, Patient.
#include <string>

#include "platform/core/type_descriptor_fwd.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace engine {

enum class PrimitiveShape {
  Box,
  Sphere,
  Capsule,
  Cylinder,
  Plane,
  Quad,
  Torus,
  Cone,
  Hook,
  Lifebuoy,
  Boat,
  Shark,
  Patient
};
constexpr int kPrimitiveCount = 8;  // shapes before the first model are drawn as meshes
constexpr bool IsModel(PrimitiveShape s) { return static_cast<int>(s) >= kPrimitiveCount; }
const char* PrimitiveShapeName(PrimitiveShape s);
// The box around the shape or model at scale 1, in its own space (models at rest).
const engine::Bounds& LocalShapeBounds(PrimitiveShape s);

class MeshRenderer : public Renderer {
 public:
  PrimitiveShape Shape = PrimitiveShape::Box;
  RenderMaterial Material;
  // Models only: the swim or wave cycle, advanced by the draw-list builder (animator speed x dt).
  float AnimationPhase = 0;

  engine::Bounds Bounds() const override;

  static void Describe(TypeBuilder<MeshRenderer>& t);
};

}  // namespace engine
