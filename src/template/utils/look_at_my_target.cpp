/*
 * Builds the rotation that faces the target from the transform's position, then blends towards it
 * from the current one, so a step of 0.5 covers half the remaining turn.
 */
#include "template/utils/look_at_my_target.h"

namespace framework::LookAtMyTarget {

void LookAtThis(engine::Transform& lookingTransform, engine::Vector3 target,
                float rotationDeltaTime) {
  engine::Quaternion look =
      engine::Quaternion::LookRotation(target - lookingTransform.Position(), engine::Vector3::Up());
  lookingTransform.SetRotation(
      engine::Quaternion::Slerp(lookingTransform.Rotation(), look, rotationDeltaTime));
}

}  // namespace framework::LookAtMyTarget
