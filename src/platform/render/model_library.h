#pragma once
// The game's models as small compositions of primitive shapes, in the model's own space
// (y up, z forward, x right; the face of a patient and the open side of the hook look along -z,
// towards the camera of a level). Sizes, scale 1:
//   Hook      about 0.35 wide, 0.8 tall; the rope ties on at the eye, local (0, 0.36, 0)
//   Lifebuoy  ring radius 0.5, tube radius 0.15, in the x-y plane (facing the camera)
//   Boat      2.4 long along x, 1 wide, the deck at y 0.3; waterline at y 0
//   Shark     1.8 long along z (it swims along its forward), 0.5 wide
//   Patient   a swimmer upright with the surface at y 0, head and shoulders above it
#include <vector>

#include "platform/core/math.h"
#include "platform/render/matrix4.h"
#include "platform/render/mesh_renderer.h"

namespace engine {

// What the scene says about a model's pose this frame.
struct ModelPose {
  bool Dead = false;          // a dead patient floats face down, limp
  float MuscleWeight = 1.0f;  // 0 limp .. 1 waving and kicking (patients)
  float Phase = 0.0f;         // radians of the swim or wave cycle
};

struct ModelPart {
  PrimitiveShape Shape = PrimitiveShape::Box;  // always a primitive, never a model
  Matrix4 Local;
  bool UseMaterialColor = true;  // else `PartColor` (the material's alpha still applies)
  Color PartColor;
};

// Appends the parts of `model` in `pose`. A primitive shape appends itself as one part.
void AppendModelParts(PrimitiveShape model, const ModelPose& pose, std::vector<ModelPart>& out);

// A cylinder from `a` to `b` of the given radius, as a local matrix (limbs, rods).
Matrix4 SegmentMatrix(Vector3 a, Vector3 b, float radius);

// Half the horizontal size of the shape or model at scale 1 (blob shadows).
float ShapeFootprint(PrimitiveShape shape);

}  // namespace engine
