/*
 * Each late update picks an amount from a parameter or a timed pulse, maps it linearly between
 * ScaleAt0 and ScaleAt1, and writes the result to the target's x and y scale.
 */
#include "template/ui/animator_scale.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/type_descriptor.h"

namespace framework {

void AnimatorScale::LateUpdate() {
  engine::Animator* animator = _animator ? _animator.Get() : GetComponent<engine::Animator>();
  if (!animator) {
    return;
  }
  float amount = 0;  // 0: ScaleAt0, 1: ScaleAt1
  if (!Parameter.empty()) {
    amount = animator->GetFloat(Parameter);
  } else if (animator->Enabled() && PulsePeriod > 0) {
    _pulseTime = std::fmod(_pulseTime + GetScene().GetEngine().GetTime().DeltaTime(), PulsePeriod);
    constexpr float kTwoPi = 6.2831853f;
    // Starts at 0 and eases to 1 at half a period: with the default 0.8 s, a time of 0.2 s gives
    // 0.5 and scale 0.9, and 0.4 s gives 1 and scale 0.8.
    amount = 0.5f - 0.5f * std::cos(kTwoPi * _pulseTime / PulsePeriod);
  } else {
    // The next pulse then starts from ScaleAt0 again.
    _pulseTime = 0;
  }
  const float scale = ScaleAt0 + (ScaleAt1 - ScaleAt0) * amount;
  engine::SceneObject& target = _target ? *_target : GetSceneObject();
  target.SetLocalScale({scale, scale, 1.0f});
}

void AnimatorScale::Describe(engine::TypeBuilder<AnimatorScale>& t) {
  t.Base<engine::Component>();
  t.Field("Parameter", &AnimatorScale::Parameter);
  t.Field("ScaleAt0", &AnimatorScale::ScaleAt0);
  t.Field("ScaleAt1", &AnimatorScale::ScaleAt1);
  t.Field("PulsePeriod", &AnimatorScale::PulsePeriod);
  t.Field("_animator", &AnimatorScale::_animator);
  t.Field("_target", &AnimatorScale::_target);
}

}  // namespace framework
