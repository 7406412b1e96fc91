/*
 * Generates vertices with normals and triangle indices for the primitives, flat grids and rope
 * tubes. Round shapes are described as a profile of rings that Revolve sweeps around y; the box,
 * torus, grid and tube place their vertices directly, and Quad turns four indices into two
 * triangles. The helpers append, offsetting their indices by the vertex count found on entry, so
 * several pieces can share one mesh. BuildPrimitiveMesh and BuildGrid clear the output first,
 * while AppendTube adds to it.
 */
#include "platform/render/primitive_mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using Index = std::uint32_t;

// Index of the next vertex to be added; read it before pushing a piece's vertices, or its
// triangles point past them.
Index Base(const MeshData& m) { return static_cast<Index>(m.Vertices.size()); }

// Takes the corners in order around the quad and splits it along a-c: 0, 1, 2, 3 gives triangles 0
// 1 2 and 0 2 3.
void Quad(MeshData& m, Index a, Index b, Index c, Index d) {
  m.Indices.insert(m.Indices.end(), {a, b, c, a, c, d});
}

// A surface of revolution around y: rings of (radius, y, normal in the r-y plane).
struct Ring {
  float Radius, Y, NormalR, NormalY;
};

// Joins each ring to the next one in the list, so the order of the rings is the order along the
// surface. A ring has sides + 1 vertices, the last at the place of the first, so that `a + 1`
// needs no wrap-around: 24 sides give a stride of 25.
void Revolve(MeshData& m, const std::vector<Ring>& rings, int sides) {
  Index base = Base(m);
  for (const Ring& r : rings) {
    for (int s = 0; s <= sides; ++s) {
      float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(sides);
      float c = std::cos(a), sn = std::sin(a);
      m.Vertices.push_back({{r.Radius * c, r.Y, r.Radius * sn},
                            Vector3{r.NormalR * c, r.NormalY, r.NormalR * sn}.Normalized()});
    }
  }
  Index stride = static_cast<Index>(sides + 1);
  // Written as i + 1 < size because size() - 1 would wrap around for an empty list.
  for (Index i = 0; i + 1 < rings.size(); ++i) {
    for (Index s = 0; s < static_cast<Index>(sides); ++s) {
      Index a = base + i * stride + s;
      Quad(m, a, a + 1, a + stride + 1, a + stride);
    }
  }
}

// A ring of radius 0 and one at the rim; half of the triangles collapse at the centre. The rim
// vertices are its own, which lets a cap have a flat normal beside the wall's sideways one.
void Disc(MeshData& m, float y, float radius, float normalY, int sides) {
  std::vector<Ring> rings{{0, y, 0, normalY}, {radius, y, 0, normalY}};
  Revolve(m, rings, sides);
}

void AddSphereRings(std::vector<Ring>& rings, float radius, float centreY, float fromDeg,
                    float toDeg, int steps) {
  for (int i = 0; i <= steps; ++i) {
    float t = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps)) *
              kDeg2Rad;
    // The pair (r, y) is both the unit normal and, once scaled, the position: at 90 degrees it is
    // (1, 0), the equator.
    float r = std::sin(t), y = -std::cos(t);  // t from 0 (bottom) to 180 (top)
    rings.push_back({radius * r, centreY + radius * y, r, y});
  }
}

void BuildBox(MeshData& m) {
  const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3& n : normals) {
    // Any axis across the normal will do: x for the top and bottom faces, y for the others.
    Vector3 u = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
    Vector3 v = Vector3::Cross(n, u);
    Index b = Base(m);
    // Four vertices per face, 24 in all, since a corner needs a different normal on each of its
    // three faces.
    for (Vector2 c : {Vector2{-1, -1}, Vector2{1, -1}, Vector2{1, 1}, Vector2{-1, 1}}) {
      m.Vertices.push_back({(n + u * c.x + v * c.y) * 0.5f, n});
    }
    Quad(m, b, b + 1, b + 2, b + 3);
  }
}

void BuildTorus(MeshData& m, float ring, float tube, int sides, int around) {
  Index base = Base(m);
  for (int i = 0; i <= around; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(around);
    Vector3 dir{std::cos(a), 0, std::sin(a)};
    for (int s = 0; s <= sides; ++s) {
      float b = 2 * kPi * static_cast<float>(s) / static_cast<float>(sides);
      // The direction from the tube's centre line: b = 0 points away from the axis, b = 90 degrees
      // up. With ring 0.5 and tube 0.15 the surface reaches from 0.35 to 0.65 from the axis.
      Vector3 n = dir * std::cos(b) + Vector3::Up() * std::sin(b);
      m.Vertices.push_back({dir * ring + n * tube, n});
    }
  }
  Index stride = static_cast<Index>(sides + 1);
  for (Index i = 0; i < static_cast<Index>(around); ++i) {
    for (Index s = 0; s < static_cast<Index>(sides); ++s) {
      Index a = base + i * stride + s;
      Quad(m, a, a + stride, a + stride + 1, a + 1);
    }
  }
}

}  // namespace

void BuildPrimitiveMesh(PrimitiveShape shape, MeshData& out) {
  out.Clear();
  const int sides = 24;
  std::vector<Ring> rings;
  switch (shape) {
    case PrimitiveShape::Box:
      BuildBox(out);
      return;
    case PrimitiveShape::Sphere:
      AddSphereRings(rings, 0.5f, 0, 0, 180, 16);
      Revolve(out, rings, sides);
      return;
    case PrimitiveShape::Capsule:
      // Two half spheres centred at y -0.5 and 0.5. Revolve also joins the last ring of the lower
      // one to the first of the upper one, and that band is the straight wall.
      AddSphereRings(rings, 0.5f, -0.5f, 0, 90, 8);
      AddSphereRings(rings, 0.5f, 0.5f, 90, 180, 8);
      Revolve(out, rings, sides);
      return;
    case PrimitiveShape::Cylinder:
      Revolve(out, {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}}, sides);
      Disc(out, 1, 0.5f, 1, sides);
      Disc(out, -1, 0.5f, -1, sides);
      return;
    case PrimitiveShape::Cone:
      // Slanted normal of a cone with base radius 0.5 and height 1: (1, 0.5) normalised.
      Revolve(out, {{0.5f, 0, 1, 0.5f}, {0.0f, 1, 1, 0.5f}}, sides);
      Disc(out, 0, 0.5f, -1, sides);
      return;
    case PrimitiveShape::Plane:
      BuildGrid(1, out);
      return;
    case PrimitiveShape::Quad: {
      const Vector3 n{0, 0, -1};
      for (Vector2 c : {Vector2{-0.5f, -0.5f}, Vector2{0.5f, -0.5f}, Vector2{0.5f, 0.5f},
                        Vector2{-0.5f, 0.5f}}) {
        out.Vertices.push_back({{c.x, c.y, 0}, n});
      }
      Quad(out, 0, 1, 2, 3);
      return;
    }
    case PrimitiveShape::Torus:
      BuildTorus(out, 0.5f, 0.15f, 12, 32);
      return;
    default:
      return;  // models are compositions, not meshes
  }
}

void BuildGrid(int cells, MeshData& out) {
  out.Clear();
  // Keeps the divisions below from dividing by zero; 0 or a negative count gives a single cell.
  // Two cells give 9 vertices and 8 triangles.
  cells = std::max(cells, 1);
  Index stride = static_cast<Index>(cells + 1);
  for (int z = 0; z <= cells; ++z) {
    for (int x = 0; x <= cells; ++x) {
      out.Vertices.push_back({{static_cast<float>(x) / static_cast<float>(cells) - 0.5f, 0,
                               static_cast<float>(z) / static_cast<float>(cells) - 0.5f},
                              Vector3::Up()});
    }
  }
  for (Index z = 0; z < static_cast<Index>(cells); ++z) {
    for (Index x = 0; x < static_cast<Index>(cells); ++x) {
      Index a = z * stride + x;
      Quad(out, a, a + stride, a + stride + 1, a + 1);
    }
  }
}

void AppendTube(std::span<const Vector3> points, float radius, int sides, MeshData& out) {
  if (points.size() < 2 || sides < 3) {
    return;
  }
  // Repeated points (a rope at rest may stack particles) have no direction of their own: start
  // from the first real segment, and a line without one has nothing to draw.
  Vector3 tangent;
  // A squared length below 0.5 tells a direction that could not be normalised from a unit one,
  // whose square is about 1.
  for (std::size_t i = 1; i < points.size() && tangent.SqrMagnitude() < 0.5f; ++i) {
    tangent = (points[i] - points[i - 1]).Normalized();
  }
  if (tangent.SqrMagnitude() < 0.5f) {
    return;
  }
  Index base = Base(out);
  // A frame carried along the line (parallel transport) keeps the tube from twisting.
  Vector3 side =
      Vector3::Cross(tangent, std::fabs(tangent.z) < 0.9f ? Vector3::Forward() : Vector3::Right())
          .Normalized();
  std::size_t used = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    Vector3 next = i + 1 < points.size() ? points[i + 1] - points[i] : Vector3{};
    Vector3 prev = i > 0 ? points[i] - points[i - 1] : Vector3{};
    // The mean of the directions into and out of the point, so a bend from +x to +y is cut at 45
    // degrees. At either end one of the two is zero and the other decides alone.
    Vector3 t = (next.Normalized() + prev.Normalized()).Normalized();
    if (t.SqrMagnitude() < 0.5f) {
      t = tangent;  // a full turn back: keep the last direction
    }
    // Carries the last side vector over by removing its part along the new direction; if nothing
    // is left, a new one is taken across t.
    side = Vector3::ProjectOnPlane(side, t).Normalized();
    if (side.SqrMagnitude() < 0.5f) {
      side = Vector3::Cross(t, Vector3::Right()).Normalized();
    }
    Vector3 up = Vector3::Cross(t, side);
    tangent = t;
    for (int s = 0; s <= sides; ++s) {
      float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(sides);
      Vector3 n = side * std::cos(a) + up * std::sin(a);
      out.Vertices.push_back({points[i] + n * radius, n});
    }
    ++used;
  }
  Index stride = static_cast<Index>(sides + 1);
  for (Index i = 0; i + 1 < used; ++i) {
    for (Index s = 0; s < static_cast<Index>(sides); ++s) {
      Index a = base + i * stride + s;
      Quad(out, a, a + 1, a + stride + 1, a + stride);
    }
  }
  // Round caps: a small ball at each end.
  for (const Vector3& end : {points.front(), points.back()}) {
    // Each ball is built around the origin and then moved to its end. Starting at b leaves the
    // tube and the earlier cap where they are.
    Index b = Base(out);
    std::vector<Ring> rings;
    AddSphereRings(rings, radius, 0, 0, 180, 6);
    Revolve(out, rings, sides);
    for (std::size_t v = b; v < out.Vertices.size(); ++v) {
      out.Vertices[v].Position += end;
    }
  }
}

// `points` must not view `out`, which is cleared before the first point is read.
void SmoothPolyline(std::span<const Vector3> points, int samples, std::vector<Vector3>& out) {
  out.clear();
  if (points.empty()) {
    return;
  }
  samples = std::max(samples, 1);
  const std::size_t n = points.size();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    // The first and last segments lack an outer neighbour, so the end point stands in for it.
    Vector3 p0 = points[i > 0 ? i - 1 : i], p1 = points[i], p2 = points[i + 1],
            p3 = points[i + 2 < n ? i + 2 : i + 1];
    for (int s = 0; s < samples; ++s) {
      float t = static_cast<float>(s) / static_cast<float>(samples);
      float t2 = t * t, t3 = t2 * t;
      out.push_back((p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
                     (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
                    0.5f);
    }
  }
  // Segments stop short of t = 1, where the next one begins, so the final point is added here: 4
  // points at 3 samples give 3 * 3 + 1 = 10.
  out.push_back(points[n - 1]);
}

}  // namespace engine
