#pragma once
// The level finish flow, on the system root of a level. The first finish signal of the scene is
// taken: after its delay (wait system, scaled game time) a win adds its coins and shows the win
// screen, a loss reports the failure to analytics and shows the lose screen. Every later finish
// signal only logs the warning "Ignore second time call". The screens' controls come back to
// OnPressNext / OnPressReplay, which go through the scene progression.
#include <cstdint>

#include "platform/core/type_descriptor.h"
#include "template/analytics/analytics_handler.h"
#include "template/di/injected_mono.h"
#include "template/levels/scene_progression.h"
#include "template/signal/i_signal.h"
#include "template/ui/finish_view.h"
#include "template/ui/money_system.h"

namespace framework {

class FinishLevelHandler : public InjectedMono {
 public:
  // The outcome of a level; delivered by value.
  struct FinishSignal : ISignal {
    bool IsWin = false;
    std::int32_t AmountOfPoints = 0;  // coins the result is worth
    bool ShowPoints = false;          // whether the win screen shows the amount
  };
  // Fired when the win screen (IsWin) or the lose screen has just been shown.
  struct ScreenShownSignal : ISignal {
    bool IsWin = false;
  };

  void OnSyncStart() override;

  // For the screens' controls.
  void OnPressNext();
  void OnPressReplay();

  // True once a finish signal has been taken in this scene.
  bool WasCalled() const { return _wasCalled; }
  // The screens; either may be empty.
  FinishView* Success() const { return _success.Get(); }
  FinishView* Fail() const { return _fail.Get(); }

  static void Describe(engine::TypeBuilder<FinishLevelHandler>& t);

 private:
  void OnFinishLevel(FinishSignal obj);
  void ShowWin(FinishSignal obj);
  void ShowLose(FinishSignal obj);

  engine::Ref<AnalyticsHandler> _analytics;         // In
  engine::Ref<SceneProgression> _progression;       // In: the level number of the fail report
  engine::Ref<MoneySystem> _money;                  // In
  engine::Ref<framework::WaitSystem> _wait;         // In
  engine::Ref<SceneProgression> _sceneProgression;  // In: the next and replay actions
  engine::Ref<FinishView> _success;                 // editor: the win screen
  engine::Ref<FinishView> _fail;                    // editor: the lose screen
  float _delayOnWin = 2.0f;                         // editor, seconds
  float _delayOnLose = 2.0f;                        // editor, seconds
  bool _wasCalled = false;
};

}  // namespace framework
