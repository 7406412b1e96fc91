#pragma once
#include "platform/core/type_descriptor_fwd.h"

namespace engine {

// Angular limits of a hinge, in degrees. Bullet's hinge limit has no restitution: Bounciness,
// BounceMinVelocity and ContactDistance are kept as level data and not simulated.
struct JointLimits {
  float Min = 0;
  float Max = 0;
  float Bounciness = 0;
  float BounceMinVelocity = 0;
  float ContactDistance = 0;

  static void Describe(TypeBuilder<JointLimits>& t);
};

}  // namespace engine
