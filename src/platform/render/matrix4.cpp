/*
 * Builds and applies 4x4 transforms for column vectors: translation sits in column 3, and in a
 * product the right-hand matrix acts first. The builders start from an identity matrix and write
 * only the cells that differ. View space looks along +z, and both projections map the near plane
 * to depth -1 and the far plane to 1.
 */
#include "platform/render/matrix4.h"

#include <cmath>

namespace engine {

Matrix4 Matrix4::Translation(Vector3 t) {
  Matrix4 m;
  m.At(0, 3) = t.x;
  m.At(1, 3) = t.y;
  m.At(2, 3) = t.z;
  return m;
}

Matrix4 Matrix4::Rotation(Quaternion q) {
  Matrix4 m;
  // Each column is where the rotation sends one axis.
  const Vector3 cols[3] = {q * Vector3::Right(), q * Vector3::Up(), q * Vector3::Forward()};
  for (int c = 0; c < 3; ++c) {
    m.At(0, c) = cols[c].x;
    m.At(1, c) = cols[c].y;
    m.At(2, c) = cols[c].z;
  }
  return m;
}

Matrix4 Matrix4::Scaling(Vector3 s) {
  Matrix4 m;
  m.At(0, 0) = s.x;
  m.At(1, 1) = s.y;
  m.At(2, 2) = s.z;
  return m;
}

Matrix4 Matrix4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  return Translation(t) * Rotation(q) * Scaling(s);
}

// The inverse of the camera's placement: move the camera to the origin, then undo its rotation.
// Scale plays no part.
Matrix4 Matrix4::View(Vector3 position, Quaternion rotation) {
  return Rotation(Quaternion::Inverse(rotation.Normalized())) * Translation(-position);
}

// Row 3 copies z into w, so the later divide shrinks distant things. With near 1 and far 3 the
// depth row is 2z - 3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1. The planes must differ
// and aspect must not be 0.
Matrix4 Matrix4::Perspective(float fieldOfViewDeg, float aspect, float nearPlane, float farPlane) {
  Matrix4 m;
  float f = 1.0f / std::tan(fieldOfViewDeg * 0.5f * kDeg2Rad);
  m.At(0, 0) = f / aspect;
  m.At(1, 1) = f;
  m.At(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
  m.At(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
  m.At(3, 2) = 1.0f;
  m.At(3, 3) = 0.0f;
  return m;
}

// No divide is needed, as w stays 1. With near 1 and far 3 depth is z - 2, which runs from -1 to
// 1.
Matrix4 Matrix4::Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane) {
  Matrix4 m;
  m.At(0, 0) = 1.0f / (halfHeight * aspect);
  m.At(1, 1) = 1.0f / halfHeight;
  m.At(2, 2) = 2.0f / (farPlane - nearPlane);
  m.At(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
  return m;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
  Matrix4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) {
        sum += At(row, k) * o.At(k, col);
      }
      r.At(row, col) = sum;
    }
  }
  return r;
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
  Vector3 a = MultiplyPoint3x4(p);
  float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
  // A w near 0 has no finite projection, so the undivided point is returned.
  return std::fabs(w) < 1e-12f ? a : a / w;
}

Vector3 Matrix4::MultiplyPoint3x4(Vector3 p) const {
  return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
          At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
          At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

// Leaves out column 3, since directions don't move with translation.
Vector3 Matrix4::MultiplyVector(Vector3 v) const {
  return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z,
          At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
          At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

// Keeps normals perpendicular under uneven scale: scaling x by 2 gives 0.5 for x and 1 for y and
// z. The result is stored column by column.
std::array<float, 9> Matrix4::NormalMatrix() const {
  // Cofactors of the 3x3 give the inverse-transpose up to the determinant.
  auto a = [this](int r, int c) { return At(r, c); };
  std::array<float, 9> cof{};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      // Wrapping the indices gives each cofactor its sign without a separate factor.
      int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
      cof[static_cast<std::size_t>(c * 3 + r)] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
    }
  }
  float det = a(0, 0) * cof[0] + a(0, 1) * cof[3] + a(0, 2) * cof[6];
  // A flattened matrix has no inverse, so the identity is returned instead of dividing by nearly
  // 0.
  if (std::fabs(det) < 1e-20f) {
    return {1, 0, 0, 0, 1, 0, 0, 0, 1};
  }
  for (float& v : cof) {
    v /= det;
  }
  return cof;
}

}  // namespace engine
