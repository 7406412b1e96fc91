#pragma once
// What the rope needs of a rigid body at one of its ends, without any physics engine types. The
// physics adapter implements it for a Rigidbody; any component implementing it on an end's
// object (or a parent) is used instead, which is how tests drive the rope with simple bodies.
#include "platform/core/math.h"

namespace engine {

// Row-major 3x3 matrix, enough for a world inverse inertia tensor.
struct RopeMatrix3 {
  Vector3 Row0, Row1, Row2;

  static constexpr RopeMatrix3 Zero() { return {}; }
  static constexpr RopeMatrix3 Diagonal(float d) { return {{d, 0, 0}, {0, d, 0}, {0, 0, d}}; }
  Vector3 operator*(Vector3 v) const {
    return {Vector3::Dot(Row0, v), Vector3::Dot(Row1, v), Vector3::Dot(Row2, v)};
  }
};

// One body's mass properties and motion, all in world space.
struct RopeBodyMotion {
  Vector3 CenterOfMass;
  Vector3 Velocity;            // linear, m/s
  Vector3 AngularVelocity;     // rad/s
  float InverseMass = 0;       // 1/kg; 0 when static or kinematic
  RopeMatrix3 InverseInertia;  // world; zero when static or kinematic
};

// A snapshot of the body at a rope end, read once per fixed step before the rope solves.
struct RopeBodyState {
  Vector3 Pivot;  // the world point the rope is tied to
  Vector3 Gravity{0, -9.81f,
                  0};  // what the body falls with on its own (zero when it ignores gravity)
  RopeBodyMotion Body;
  // Put where it stands by code since the last step (a jump, not something the rope pulled).
  bool Placed = false;
  // A body jointed to this one (a caught object): the rope feels its mass through the joint.
  bool HasJointed = false;
  RopeBodyMotion Jointed;
  Vector3 JointedPivot;  // the joint's anchor in world space
};

class IRopeBody {
 public:
  virtual ~IRopeBody() = default;
  // False when there is no body any more (the rope then pins the end to the object's transform).
  virtual bool ReadRopeBody(RopeBodyState& out) const = 0;
  // Velocity changes from the rope's pull; called once per fixed step, before the physics steps.
  virtual void AddRopeVelocity(Vector3 linear, Vector3 angular) = 0;
  virtual void AddJointedVelocity(Vector3 /*linear*/, Vector3 /*angular*/) {}
};

}  // namespace engine
