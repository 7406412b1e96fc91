#pragma once
// The pose of a UI animation, as the renderer shows it: the engine's animators keep parameters
// but play no clips, so this component turns an animator's state into the local scale of an
// object every frame (after the frame's updates).
//   Parameter set    scale = lerp(ScaleAt0, ScaleAt1, float Parameter) (a hand pressing: "Click")
//   Parameter empty  while the animator is enabled, scale swings between ScaleAt0 and ScaleAt1
//                    once per PulsePeriod seconds (a pulsing hint); ScaleAt0 while disabled
#include <string>

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/type_descriptor_fwd.h"

namespace framework {

class AnimatorScale : public engine::Component {
 public:
  std::string Parameter;  // empty: pulse while the animator is enabled
  float ScaleAt0 = 1.0f;
  float ScaleAt1 = 0.8f;
  float PulsePeriod = 0.8f;  // seconds; not positive: no pulse

  static void Describe(engine::TypeBuilder<AnimatorScale>& t);

 protected:
  void LateUpdate() override;

 private:
  engine::Ref<engine::Animator> _animator;   // editor; empty: the Animator on this object
  engine::Ref<engine::SceneObject> _target;  // editor; empty: this object
  float _pulseTime = 0;
};

}  // namespace framework
