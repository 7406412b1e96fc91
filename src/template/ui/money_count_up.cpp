#include "template/ui/money_count_up.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "template/signal/signal_bus.h"

namespace framework {

void MoneyCountUp::OnSyncStart() {
  _started = true;
  if (_money) {
    _startBalance = _money->PlayerMoney();
  }
  if (_text) {
    _text->SetText(std::to_string(_startBalance));
  }
}

void MoneyCountUp::OnEnable() {
  // The first enable comes with the scene's creation, before the start: nothing to count yet.
  if (!_started || !_money || !_text) {
    return;
  }
  // Ends a count left over from an earlier enable, as two routines would write to the same text in
  // turn.
  StopRoutine(_count);
  _count = StartRoutine(CountCor(_startBalance, _money->PlayerMoney()));
}

engine::Routine MoneyCountUp::CountCor(std::int32_t from, std::int32_t to) {
  const double frames = std::max(1.0, std::round(_seconds * 60.0));
  const double distance = std::fabs(static_cast<double>(to) - static_cast<double>(from));
  const auto step = static_cast<std::int32_t>(std::min(2147483647.0, std::ceil(distance / frames)));
  CounterAnimationWithStep counter(from, to, step, _text.Get());
  counter.Show();
  while (!counter.IsDone()) {
    co_await engine::NextFrame{};
    counter.UpdateStep();
    if (SignalBus) {
      SignalBus->Fire(CountSignal{});
    }
  }
}

void MoneyCountUp::Describe(engine::TypeBuilder<MoneyCountUp>& t) {
  t.Base<InjectedMono>();
  t.Field("_money", &MoneyCountUp::_money, engine::Marker::In);
  t.Field("_text", &MoneyCountUp::_text, engine::Marker::Get);
  t.Field("_seconds", &MoneyCountUp::_seconds);
}

}  // namespace framework
