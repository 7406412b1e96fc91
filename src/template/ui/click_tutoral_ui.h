#pragma once
// A pulsing click hint at a place on the screen, driven by two signals: one shows or hides it
// where it stands, the other moves it (anchored position x, y in its canvas) and then shows or
// hides it. Shown at once; its animation is switched on half a second after the last start.
// A stop also cancels a pending switch-on, so a hidden hint never starts pulsing on its own.
#include "platform/anim/animator.h"
#include "platform/core/math.h"
#include "platform/ui/rect_transform.h"
#include "template/di/injected_mono.h"
#include "template/signal/i_signal.h"

namespace framework {

class WaitSystem;

class ClickTutoralUi : public InjectedMono {
 public:
  static constexpr float kAnimationDelay = 0.5f;

  struct ClickTutorialSignal : ISignal {
    bool IsActive = false;
  };
  struct ClickTutorialAnchorPositionSignal : ISignal {
    bool IsActive = false;
    engine::Vector3 Position;  // x, y: the hint's anchored position
  };

  void OnSyncStart() override;

  static void Describe(engine::TypeBuilder<ClickTutoralUi>& t);

 private:
  void OnTutorialSignal(ClickTutorialSignal signal);
  void OnTutorialPos(ClickTutorialAnchorPositionSignal signal);
  void Show(bool value);
  void StartAnimation();
  void StopAnimation();
  void SwitchOnAnimation();
  void CancelPendingWait();

  engine::Ref<engine::RectTransform> _view;        // editor: the hint's panel
  engine::Ref<engine::Animator> _animator1;        // editor: the pulsing animation
  engine::Ref<framework::WaitSystem> _waitSystem;  // In
  engine::RoutineHandle _pendingWait;
};

}  // namespace framework
