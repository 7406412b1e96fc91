#pragma once
// Starting tweens on a transform. Each returns the running tween's handle (see tween.h) with the
// default ease, out-quad. Durations are seconds of scaled time; see tween_system.h for timing,
// replacement of a running tween on the same property, and destroyed targets.
//
//   _moveTween.Kill();
//   _moveTween = engine::Tweens::Move(GetTransform(), point, 0.1f).OnComplete(*this, [this] { ...
//   });
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/tween/tween.h"

namespace engine::Tweens {

Tween Move(Transform& target, Vector3 position, float duration);       // world position
Tween LocalMove(Transform& target, Vector3 position, float duration);  // local position
// Rotations to Euler angles in degrees, turning the shortest way (never more than 180 degrees).
Tween Rotate(Transform& target, Vector3 eulerAngles, float duration);       // world rotation
Tween LocalRotate(Transform& target, Vector3 eulerAngles, float duration);  // local rotation
Tween Scale(Transform& target, Vector3 localScale, float duration);         // local scale

// Kills every running tween of `target` (as Tween::Kill); returns how many were running.
int Kill(Transform& target, bool complete = false);
// Whether `target` has a running tween.
bool IsTweening(const Transform& target);

}  // namespace engine::Tweens
