#include "platform/render/mesh_renderer.h"

#include "platform/core/type_descriptor.h"

namespace engine {

const char* PrimitiveShapeName(PrimitiveShape s) {
  switch (s) {
    case PrimitiveShape::Box:
      return "Box";
    case PrimitiveShape::Sphere:
      return "Sphere";
    case PrimitiveShape::Capsule:
      return "Capsule";
    case PrimitiveShape::Cylinder:
      return "Cylinder";
    case PrimitiveShape::Plane:
      return "Plane";
    case PrimitiveShape::Quad:
      return "Quad";
    case PrimitiveShape::Torus:
      return "Torus";
    case PrimitiveShape::Cone:
      return "Cone";
    case PrimitiveShape::Hook:
      return "Hook";
    case PrimitiveShape::Lifebuoy:
      return "Lifebuoy";
    case PrimitiveShape::Boat:
      return "Boat";
    case PrimitiveShape::Shark:
      return "Shark";
    case PrimitiveShape::Patient:
      return "Patient";
  }
  return "?";
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
  t.Field("Shape", &MeshRenderer::Shape);
  t.EnumNames<PrimitiveShape>("Shape", {{"Box", 0},
                                        {"Sphere", 1},
                                        {"Capsule", 2},
                                        {"Cylinder", 3},
                                        {"Plane", 4},
                                        {"Quad", 5},
                                        {"Torus", 6},
                                        {"Cone", 7},
                                        {"Hook", 8},
                                        {"Lifebuoy", 9},
                                        {"Boat", 10},
                                        {"Shark", 11},
                                        {"Patient", 12}});
  t.Field("Material", &MeshRenderer::Material);
}

}  // namespace engine
