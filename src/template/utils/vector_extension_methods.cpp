/*
 * Free functions that take vectors by value and transforms by const reference and return new
 * values, so no argument changes and no state is kept between calls. GetClosest is the one that
 * loops; the rest are single expressions.
 */
#include "template/utils/vector_extension_methods.h"

#include <limits>

namespace framework::VectorExtensionMethods {

Vector3 GetClosest(Vector3 position, std::span<const Vector3> otherPositions) {
  Vector3 best = Vector3::Zero();
  // Starting from infinity lets the first element with a finite squared distance win. One whose
  // squared distance is NaN or overflows to infinity fails the strict comparison, so a list of
  // only such elements also gives the zero vector.
  float bestSq = std::numeric_limits<float>::infinity();
  for (const Vector3& p : otherPositions) {
    float sq = (p - position).SqrMagnitude();
    if (sq < bestSq) {
      bestSq = sq;
      best = p;
    }
  }
  return best;
}

Vector3 GetMidPoint(Vector3 first, Vector3 second) { return (first + second) * 0.5f; }
Vector3 down(const Transform& t) { return -t.Up(); }
Vector3 left(const Transform& t) { return -t.Right(); }
Vector3 backward(const Transform& t) { return -t.Forward(); }
float GetDistanceTo(Vector3 first, Vector3 second) { return Vector3::Distance(first, second); }
Vector2 ToVector2(Vector3 v) { return {v.x, v.y}; }
Vector3 ToVector3(Vector2 v, float z) { return {v.x, v.y, z}; }

Vector3 SetX(Vector3 v, float x) { return {x, v.y, v.z}; }
Vector3 SetY(Vector3 v, float y) { return {v.x, y, v.z}; }
Vector3 SetZ(Vector3 v, float z) { return {v.x, v.y, z}; }
Vector2 SetX(Vector2 v, float x) { return {x, v.y}; }
Vector2 SetY(Vector2 v, float y) { return {v.x, y}; }
Vector3 SetZ(Vector2 v, float z) { return {v.x, v.y, z}; }

Vector3 AddX(Vector3 v, float x) { return {v.x + x, v.y, v.z}; }
Vector3 AddY(Vector3 v, float y) { return {v.x, v.y + y, v.z}; }
Vector3 AddZ(Vector3 v, float z) { return {v.x, v.y, v.z + z}; }
Vector2 AddX(Vector2 v, float x) { return {v.x + x, v.y}; }
Vector2 AddY(Vector2 v, float y) { return {v.x, v.y + y}; }

}  // namespace framework::VectorExtensionMethods
