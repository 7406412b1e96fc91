#pragma once
// What a solid contact tells each side (OnCollisionEnter / OnCollisionExit).
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace engine {

class Collider;
class Rigidbody;

struct ContactPoint {
  Vector3 Point;         // on the other collider's surface
  Vector3 Normal;        // unit, pointing from the other collider towards the receiver
  float Separation = 0;  // distance between the surfaces; negative when they overlap
  Ref<engine::Collider> OtherCollider;
};

struct Collision {
  Ref<engine::Collider> Collider;      // the other side's collider
  Ref<engine::Rigidbody> Rigidbody;    // the other side's body; empty for a static collider
  std::vector<ContactPoint> Contacts;  // empty at exit
  Vector3 Normal;                      // of the first contact; zero at exit
  Vector3 RelativeVelocity;            // the other side's velocity minus the receiver's
};

}  // namespace engine
