/*
 * Checks the triangle meshes generated for primitives and for tubes along a line, and the
 * smoothing of a line's points. One helper tests what each usable mesh must satisfy and another
 * measures its extent; the tests add the checks special to each shape. Building a primitive
 * replaces the contents of the mesh, while a tube is appended to it.
 */
#include "platform/render/primitive_mesh.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using engine::MeshData;
using engine::PrimitiveShape;
using engine::Vector3;

// Three indices form a triangle, so their number must divide by 3 and each must point at an
// existing vertex. Normals must have length 1.
void ExpectWellFormed(const MeshData& m) {
  ASSERT_FALSE(m.Vertices.empty());
  ASSERT_FALSE(m.Indices.empty());
  EXPECT_EQ(m.Indices.size() % 3, 0u);
  for (std::uint32_t i : m.Indices) {
    ASSERT_LT(i, m.Vertices.size());
  }
  for (const auto& v : m.Vertices) {
    ASSERT_TRUE(std::isfinite(v.Position.x) && std::isfinite(v.Position.y) &&
                std::isfinite(v.Position.z));
    ASSERT_NEAR(v.Normal.Magnitude(), 1.0f, 1e-3f);
  }
}

// Starts from the first vertex, so the mesh must not be empty.
void Bounds(const MeshData& m, Vector3& lo, Vector3& hi) {
  lo = hi = m.Vertices[0].Position;
  for (const auto& v : m.Vertices) {
    lo = Vector3::Min(lo, v.Position);
    hi = Vector3::Max(hi, v.Position);
  }
}

TEST(PrimitiveMesh, EveryPrimitiveHasItsDocumentedSize) {
  struct Case {
    PrimitiveShape Shape;
    Vector3 Min, Max;
  };
  // Capsule and cylinder are 2 high, not 1. The torus reaches 0.65 because its ring radius of 0.5
  // is widened by the tube radius of 0.15, which is also its height to either side. The cone
  // stands on y 0 instead of being centred.
  const Case cases[] = {
      {PrimitiveShape::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {PrimitiveShape::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {PrimitiveShape::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {PrimitiveShape::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {PrimitiveShape::Plane, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
      {PrimitiveShape::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
      {PrimitiveShape::Torus, {-0.65f, -0.15f, -0.65f}, {0.65f, 0.15f, 0.65f}},
      {PrimitiveShape::Cone, {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::PrimitiveShapeName(c.Shape));
    MeshData m;
    engine::BuildPrimitiveMesh(c.Shape, m);
    ExpectWellFormed(m);
    Vector3 lo, hi;
    Bounds(m, lo, hi);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(lo[axis], c.Min[axis], 1e-3f) << "axis " << axis;
      EXPECT_NEAR(hi[axis], c.Max[axis], 1e-3f) << "axis " << axis;
    }
  }
}

TEST(PrimitiveMesh, ModelsHaveNoMeshOfTheirOwn) {
  MeshData m;
  // Puts a vertex in first, so the checks prove that the builder empties the mesh; a call that did
  // nothing would fail.
  m.Vertices.push_back({});
  engine::BuildPrimitiveMesh(PrimitiveShape::Boat, m);
  EXPECT_TRUE(m.Vertices.empty());
  EXPECT_TRUE(m.Indices.empty());
}

TEST(PrimitiveMesh, NormalsPointOutOfClosedShapes) {
  for (PrimitiveShape s : {PrimitiveShape::Box, PrimitiveShape::Sphere, PrimitiveShape::Capsule,
                           PrimitiveShape::Cylinder}) {
    MeshData m;
    engine::BuildPrimitiveMesh(s, m);
    for (const auto& v : m.Vertices) {
      // These shapes are convex and centred on the origin, so an outward normal never points
      // against the vertex's own position. The small negative limit allows for rounding.
      ASSERT_GE(Vector3::Dot(v.Normal, v.Position), -1e-4f) << engine::PrimitiveShapeName(s);
    }
  }
}

TEST(Tube, AWellFormedTubeFollowsItsPoints) {
  struct Case {
    const char* Name;
    std::vector<Vector3> Points;
  };
  // The last two cases are the delicate ones: repeated points give a segment without a direction,
  // and turning back gives two directions that cancel out. Neither may lead to a normal that is
  // not of length 1.
  const Case cases[] = {
      {"straight", {{0, 0, 0}, {0, 1, 0}}},
      {"along z", {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}},
      {"bent", {{0, 4, 0}, {0.5f, 2, 0}, {1, 1, 0}, {2, 1, 0}}},
      {"repeated points", {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}}},
      {"turning back", {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    MeshData m;
    engine::AppendTube(c.Points, 0.05f, 8, m);
    ExpectWellFormed(m);
    for (const auto& v : m.Vertices) {
      float nearest = 1e9f;
      for (Vector3 p : c.Points) {
        nearest = std::min(nearest, Vector3::Distance(v.Position, p));
      }
      // Every vertex lies on the tube's skin near the line (within a segment's length).
      ASSERT_LT(nearest, 1.1f);
    }
  }
}

TEST(Tube, AppendsAfterWhatIsThere) {
  MeshData m;
  engine::AppendTube(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}}, 0.1f, 6, m);
  // The vertex count of the first tube is also the index at which the second one begins.
  const std::size_t first = m.Vertices.size();
  engine::AppendTube(std::vector<Vector3>{{0, 5, 0}, {1, 5, 0}}, 0.1f, 6, m);
  ExpectWellFormed(m);
  EXPECT_EQ(m.Vertices.size(), 2 * first);
  // The second tube runs at height 5 with a radius of 0.1, so its first vertex cannot be farther
  // from 5 than that.
  EXPECT_NEAR(m.Vertices[first].Position.y, 5.0f, 0.2f);
}

TEST(Tube, FewerThanTwoDistinctPointsAddNothing) {
  // Three equal points count as one and give no direction to build along, just like a single
  // point.
  for (const std::vector<Vector3>& points :
       {std::vector<Vector3>{}, std::vector<Vector3>{{1, 1, 1}},
        std::vector<Vector3>{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}}) {
    MeshData m;
    engine::AppendTube(points, 0.1f, 6, m);
    EXPECT_TRUE(m.Vertices.empty()) << points.size() << " points";
    EXPECT_TRUE(m.Indices.empty()) << points.size() << " points";
  }
}

TEST(SmoothPolyline, PassesThroughEveryPointWithSamplesBetween) {
  std::vector<Vector3> points{{0, 0, 0}, {1, 2, 0}, {2, 0, 0}, {3, 1, 0}};
  std::vector<Vector3> out;
  engine::SmoothPolyline(points, 5, out);
  // Four points make three segments of 5 samples each, plus the last point: 16. The original
  // points are then found at every fifth index.
  ASSERT_EQ(out.size(), 3u * 5u + 1u);
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(Vector3::Distance(out[i * 5], points[i]), 0.0f, 1e-5f) << i;
  }
  // With one sample for each segment nothing is put between the points. The vector still holds the
  // 16 earlier samples, so equality also shows that the output is replaced.
  engine::SmoothPolyline(points, 1, out);
  EXPECT_EQ(out, points);
}

}  // namespace
