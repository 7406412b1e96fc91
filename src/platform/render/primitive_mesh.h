#pragma once
// Triangle meshes of the primitive shapes (sizes in mesh_renderer.h) and of rope tubes, as plain
// arrays for whichever front-end uploads them. Triangles are indexed; every index is below the
// vertex count.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/mesh_renderer.h"

namespace engine {

struct MeshVertex {
  Vector3 Position;
  Vector3 Normal;  // unit length
};

struct MeshData {
  std::vector<MeshVertex> Vertices;
  std::vector<std::uint32_t> Indices;
  void Clear() {
    Vertices.clear();
    Indices.clear();
  }
};

// Replaces `out` with the mesh of a primitive; a model shape gives an empty mesh.
void BuildPrimitiveMesh(PrimitiveShape shape, MeshData& out);
// A flat grid in x-z over [-0.5, 0.5]^2 with `cells` x `cells` quads, normal +y (the water).
void BuildGrid(int cells, MeshData& out);
// Appends a round tube of `radius` through `points` (at least two apart, else nothing), `sides`
// vertices around, with round caps so that the ends look closed.
void AppendTube(std::span<const Vector3> points, float radius, int sides, MeshData& out);
// Catmull-Rom through `points`, `samples` points per segment (1: the points as they are).
void SmoothPolyline(std::span<const Vector3> points, int samples, std::vector<Vector3>& out);

}  // namespace engine
