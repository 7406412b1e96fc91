/*
 * Acts on a rigid body through its velocity, forces, constraints and MoveRotation. The Rotate
 * overload with three floats packs them into a vector and forwards it; the other two build a
 * quaternion, from euler angles or from an axis and angle, and multiply it onto the current
 * rotation.
 */
#include "template/utils/rigidbody_extension_methods.h"

namespace framework::RigidbodyExtensionMethods {

using engine::Quaternion;
using engine::RigidbodyConstraints;
using engine::Space;
using engine::Vector3;

void ChangeDirection(engine::Rigidbody& body, Vector3 direction) {
  // The speed is kept only for a direction of length 1; one of length 2 doubles it.
  body.SetVelocity(direction * body.Velocity().Magnitude());
}

void Jump(engine::Rigidbody& body, float jumpForce) {
  // Up follows the body's tilt, so a tipped body jumps sideways.
  body.AddForce(body.GetTransform().Up() * jumpForce, engine::ForceMode::VelocityChange);
}

void FreezePosition(engine::Rigidbody& body) {
  // Replaces the whole constraint set, so calling this after FreezeRotation leaves rotation free
  // again.
  body.SetConstraints(RigidbodyConstraints::FreezePosition);
}
void FreezeRotation(engine::Rigidbody& body) {
  body.SetConstraints(RigidbodyConstraints::FreezeRotation);
}
void FreezeAll(engine::Rigidbody& body) { body.SetConstraints(RigidbodyConstraints::FreezeAll); }

void Rotate(engine::Rigidbody& body, float xAngle, float yAngle, float zAngle, Space relativeTo) {
  Rotate(body, Vector3{xAngle, yAngle, zAngle}, relativeTo);
}

void Rotate(engine::Rigidbody& body, Vector3 eulerAngles, Space relativeTo) {
  if (relativeTo == Space::Self) {
    eulerAngles = body.GetTransform().TransformDirection(eulerAngles);
  }
  body.MoveRotation(body.Rotation() * Quaternion::Euler(eulerAngles));
}

void Rotate(engine::Rigidbody& body, Vector3 axis, float angle, Space relativeTo) {
  if (relativeTo == Space::Self) {
    axis = body.GetTransform().TransformDirection(axis);
  }
  body.MoveRotation(body.Rotation() * Quaternion::AngleAxis(angle, axis));
}

}  // namespace framework::RigidbodyExtensionMethods
