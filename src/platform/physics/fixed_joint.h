#pragma once
#include "platform/physics/joint.h"

namespace engine {

// Holds the relative pose the bodies have when the joint forms.
class FixedJoint : public Joint {
 public:
  static void Describe(TypeBuilder<FixedJoint>& t);

 protected:
  std::unique_ptr<btTypedConstraint> CreateConstraint(Rigidbody& own, Vector3 ownPivot,
                                                      Rigidbody* connected,
                                                      Vector3 connectedPivot) override;
};

}  // namespace engine
