#pragma once
// A 4x4 matrix in column-major order (element (row, column) at M[column * 4 + row]), the layout
// GL uniforms take as they stand. View space follows the engine: x right, y up, z forward.
#include <array>

#include "platform/core/math.h"

namespace engine {

struct Matrix4 {
  std::array<float, 16> M{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4 Identity() { return {}; }
  static Matrix4 Translation(Vector3 t);
  static Matrix4 Rotation(Quaternion q);
  static Matrix4 Scaling(Vector3 s);
  static Matrix4 TRS(Vector3 t, Quaternion q, Vector3 s);
  // World to view for a camera at `position` turned by `rotation`.
  static Matrix4 View(Vector3 position, Quaternion rotation);
  // View space (z forward) to GL clip space: depth near -> -1, far -> +1.
  static Matrix4 Perspective(float fieldOfViewDeg, float aspect, float nearPlane, float farPlane);
  static Matrix4 Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane);

  float At(int row, int column) const { return M[static_cast<std::size_t>(column * 4 + row)]; }
  float& At(int row, int column) { return M[static_cast<std::size_t>(column * 4 + row)]; }

  Matrix4 operator*(const Matrix4& o) const;
  Vector3 MultiplyPoint(Vector3 p) const;     // with the perspective divide
  Vector3 MultiplyPoint3x4(Vector3 p) const;  // affine part only
  Vector3 MultiplyVector(Vector3 v) const;    // upper 3x3
  Vector3 GetColumn3(int column) const { return {At(0, column), At(1, column), At(2, column)}; }
  // Inverse-transpose of the upper 3x3, for normals (identity when singular).
  std::array<float, 9> NormalMatrix() const;
};

}  // namespace engine
