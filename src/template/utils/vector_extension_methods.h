#pragma once
// Vector helpers: component setters and adders return copies.
#include <span>

#include "platform/core/math.h"
#include "platform/core/scene_object.h"

namespace framework::VectorExtensionMethods {

using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// The element nearest to `position`; ties keep the earlier one; empty gives the zero vector.
Vector3 GetClosest(Vector3 position, std::span<const Vector3> otherPositions);
Vector3 GetMidPoint(Vector3 first, Vector3 second);
Vector3 down(const Transform& t);
Vector3 left(const Transform& t);
Vector3 backward(const Transform& t);
float GetDistanceTo(Vector3 first, Vector3 second);
Vector2 ToVector2(Vector3 v);
Vector3 ToVector3(Vector2 v, float z);

Vector3 SetX(Vector3 v, float x);
Vector3 SetY(Vector3 v, float y);
Vector3 SetZ(Vector3 v, float z);
Vector2 SetX(Vector2 v, float x);
Vector2 SetY(Vector2 v, float y);
Vector3 SetZ(Vector2 v, float z);

Vector3 AddX(Vector3 v, float x);
Vector3 AddY(Vector3 v, float y);
Vector3 AddZ(Vector3 v, float z);
Vector2 AddX(Vector2 v, float x);
Vector2 AddY(Vector2 v, float y);

}  // namespace framework::VectorExtensionMethods
