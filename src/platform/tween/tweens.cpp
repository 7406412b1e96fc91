/*
 * Entry points that turn a transform call into a request to the TweenSystem of that transform's
 * scene. The starting functions differ only in the property they pass to StartOn, while Kill and
 * IsTweening forward to a system that already exists.
 */
#include "platform/tween/tweens.h"

#include "platform/core/scene.h"
#include "platform/tween/tween_system.h"

namespace engine::Tweens {
namespace {
// Adds the system on first use, so a scene needs no setup before its first tween.
Tween StartOn(Transform& target, TweenProperty property, Vector3 to, float duration) {
  return target.GetScene().GetOrAddSystem<TweenSystem>().Start(target, property, to, duration);
}
}  // namespace

Tween Move(Transform& target, Vector3 position, float duration) {
  return StartOn(target, TweenProperty::Position, position, duration);
}
Tween LocalMove(Transform& target, Vector3 position, float duration) {
  return StartOn(target, TweenProperty::LocalPosition, position, duration);
}
Tween Rotate(Transform& target, Vector3 eulerAngles, float duration) {
  return StartOn(target, TweenProperty::Rotation, eulerAngles, duration);
}
Tween LocalRotate(Transform& target, Vector3 eulerAngles, float duration) {
  return StartOn(target, TweenProperty::LocalRotation, eulerAngles, duration);
}
Tween Scale(Transform& target, Vector3 localScale, float duration) {
  return StartOn(target, TweenProperty::LocalScale, localScale, duration);
}

int Kill(Transform& target, bool complete) {
  TweenSystem* system = target.GetScene().FindSystem<TweenSystem>();
  // A scene without the system has had no tweens started through here, so the answer is 0 and no
  // system is created just to ask.
  return system ? system->Kill(target, complete) : 0;
}

bool IsTweening(const Transform& target) {
  const TweenSystem* system = target.GetScene().FindSystem<TweenSystem>();
  return system && system->ActiveCount(target) > 0;
}

}  // namespace engine::Tweens
