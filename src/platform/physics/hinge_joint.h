#pragma once
#include "platform/physics/joint.h"
#include "platform/physics/joint_limits.h"

namespace engine {

// Turns about `Axis` (own local space, default x) through the anchor; Limits apply when
// UseLimits is on (default off).
class HingeJoint : public Joint {
 public:
  static void Describe(TypeBuilder<HingeJoint>& t);

  Vector3 Axis() const { return _axis; }
  void SetAxis(Vector3 axis);
  JointLimits Limits() const { return _limits; }
  void SetLimits(JointLimits limits);
  bool UseLimits() const { return _useLimits; }
  void SetUseLimits(bool on);
  // Current angle about the axis, degrees (0 where the joint formed).
  float Angle() const;

 protected:
  std::unique_ptr<btTypedConstraint> CreateConstraint(Rigidbody& own, Vector3 ownPivot,
                                                      Rigidbody* connected,
                                                      Vector3 connectedPivot) override;

 private:
  Vector3 _axis = Vector3::Right();
  JointLimits _limits;
  bool _useLimits = false;
};

}  // namespace engine
