/*
 * Names the shapes, measures a box for each in its own space, and hands the component's fields to
 * the type system. The local boxes are taken from the geometry itself: AppendModelParts lists the
 * parts, BuildPrimitiveMesh gives their vertices, and MeshRenderer::Bounds() carries the finished
 * box through the object's transform. The numeric values of PrimitiveShape index the box table and
 * are repeated in Describe, so the order of the enum matters here.
 */
#include "platform/render/mesh_renderer.h"

#include <array>
#include <vector>

#include "platform/core/type_descriptor.h"
#include "platform/render/model_library.h"
#include "platform/render/primitive_mesh.h"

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

const engine::Bounds& LocalShapeBounds(PrimitiveShape s) {
  // Counts from the last enumerator, 12 + 1 = 13 entries; Patient has to stay last for the table
  // to cover the whole enum.
  constexpr int kShapes = static_cast<int>(PrimitiveShape::Patient) + 1;
  // Filled on the first call only; later calls return references into this static table, which
  // stay valid as it never changes.
  static const std::array<engine::Bounds, kShapes> table = [] {
    std::array<engine::Bounds, kShapes> out{};
    MeshData mesh;
    std::vector<ModelPart> parts;
    for (int i = 0; i < kShapes; ++i) {
      parts.clear();
      AppendModelParts(static_cast<PrimitiveShape>(i), ModelPose{}, parts);
      bool first = true;
      engine::Bounds box;
      for (const ModelPart& part : parts) {
        BuildPrimitiveMesh(part.Shape, mesh);
        for (const MeshVertex& v : mesh.Vertices) {
          const Vector3 p = part.Local.MultiplyPoint3x4(v.Position);
          // The first vertex starts a box of zero size, so the result holds nothing but points of
          // the shape: a Cone spans y 0 to 1.
          if (first) {
            box = engine::Bounds(p, Vector3::Zero());
            first = false;
          } else {
            box.Encapsulate(p);
          }
        }
      }
      out[static_cast<std::size_t>(i)] = box;
    }
    return out;
  }();
  const int index = static_cast<int>(s);
  // A value outside the enum falls back to entry 0, the Box.
  return table[static_cast<std::size_t>(index >= 0 && index < kShapes ? index : 0)];
}

engine::Bounds MeshRenderer::Bounds() const {
  return TransformBounds(GetSceneObject(), LocalShapeBounds(Shape));
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
  t.Field("Shape", &MeshRenderer::Shape);
  // These numbers must equal the enumerators' values.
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
