#pragma once
// Rigid-body conveniences. Rotations are in degrees; `relativeTo` Self gives the angles (or the
// axis) in the body's own axes, turned to world space as a direction.
#include "platform/core/math.h"
#include "platform/core/space.h"
#include "platform/physics/rigidbody.h"

namespace framework::RigidbodyExtensionMethods {

// Velocity becomes `direction` times the current speed.
void ChangeDirection(engine::Rigidbody& body, engine::Vector3 direction);
// Adds the body's up axis times `jumpForce` as a velocity change.
void Jump(engine::Rigidbody& body, float jumpForce);
void FreezePosition(engine::Rigidbody& body);  // constraints = 14, nothing else
void FreezeRotation(engine::Rigidbody& body);  // constraints = 112, nothing else
void FreezeAll(engine::Rigidbody& body);       // constraints = 126
// Moves the body (MoveRotation) to its rotation times the rotation of the euler angles.
void Rotate(engine::Rigidbody& body, float xAngle, float yAngle, float zAngle,
            engine::Space relativeTo = engine::Space::Self);
void Rotate(engine::Rigidbody& body, engine::Vector3 eulerAngles,
            engine::Space relativeTo = engine::Space::Self);
// The same with the rotation of `angle` degrees about `axis`.
void Rotate(engine::Rigidbody& body, engine::Vector3 axis, float angle,
            engine::Space relativeTo = engine::Space::Self);

}  // namespace framework::RigidbodyExtensionMethods
