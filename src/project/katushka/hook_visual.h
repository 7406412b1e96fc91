#pragma once
// The hook or lifebuoy model under a head: turns (and optionally scales) it when the head
// catches and lets go. Angles are local Euler degrees; scales are local.
#include "platform/tween/tween.h"
#include "template/di/injected_mono.h"

namespace game {

class HookVisual : public framework::InjectedMono {
 public:
  static constexpr float kAnimationSeconds = 0.5f;

  void Attach();
  void Detach();

  static void Describe(engine::TypeBuilder<HookVisual>& t);

 private:
  void AnimateTo(engine::Vector3 rotation, engine::Vector3 scale);

  engine::Vector3 _attached;                // editor
  engine::Vector3 _detached;                // editor
  bool _scale = false;                      // editor
  engine::Vector3 _detachedScale{1, 1, 1};  // editor
  engine::Vector3 _attachedScale{1, 1, 1};  // editor
  engine::Tween _rotTween;
  engine::Tween _scaleTween;
};

}  // namespace game
