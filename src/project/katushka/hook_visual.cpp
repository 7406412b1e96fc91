/*
 * Plays the model's catch and release poses as timed tweens towards stored target values, both
 * through one shared helper.
 */
#include "project/katushka/hook_visual.h"

#include "platform/core/type_descriptor.h"
#include "platform/tween/tweens.h"

namespace game {

void HookVisual::Attach() { AnimateTo(_attached, _attachedScale); }

void HookVisual::Detach() { AnimateTo(_detached, _detachedScale); }

void HookVisual::AnimateTo(engine::Vector3 rotation, engine::Vector3 scale) {
  // A release can follow a catch within the half second; without this kill two tweens would drive
  // the same rotation.
  _rotTween.Kill();
  _rotTween = engine::Tweens::LocalRotate(GetTransform(), rotation, kAnimationSeconds);
  // When this is off, the scale fields have no effect.
  if (_scale) {
    _scaleTween.Kill();
    _scaleTween = engine::Tweens::Scale(GetTransform(), scale, kAnimationSeconds);
  }
}

void HookVisual::Describe(engine::TypeBuilder<HookVisual>& t) {
  t.Base<framework::InjectedMono>();
  t.Field("_attached", &HookVisual::_attached);
  t.Field("_detached", &HookVisual::_detached);
  t.Field("_scale", &HookVisual::_scale);
  t.Field("_detachedScale", &HookVisual::_detachedScale);
  t.Field("_attachedScale", &HookVisual::_attachedScale);
}

}  // namespace game
