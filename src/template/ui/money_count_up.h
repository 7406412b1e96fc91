#pragma once
// The coin balance on the win screen, counted up from what it was when the scene started to
// what it is when the screen opens (the win's coins are added just before). Sits on a text
// below the screen's panel; the count runs each time the panel is shown and takes `_seconds`.
#include <cstdint>
#include <optional>

#include "platform/core/routine.h"
#include "platform/core/type_descriptor.h"
#include "platform/ui/text.h"
#include "template/di/injected_mono.h"
#include "template/signal/i_signal.h"
#include "template/ui/counter_animation_with_step.h"
#include "template/ui/money_system.h"

namespace framework {

class MoneyCountUp : public InjectedMono {
 public:
  // Fired on each step of a count (the shown number moved), for a tick that follows it.
  struct CountSignal : ISignal {};

  void OnSyncStart() override;

  static void Describe(engine::TypeBuilder<MoneyCountUp>& t);

 protected:
  void OnEnable() override;

 private:
  engine::Routine CountCor(std::int32_t from, std::int32_t to);

  engine::Ref<MoneySystem> _money;  // In
  engine::Ref<engine::Text> _text;  // Get
  float _seconds = 0.8f;            // editor: length of the count at 60 frames a second
  std::int32_t _startBalance = 0;
  bool _started = false;
  engine::RoutineHandle _count;
};

}  // namespace framework
