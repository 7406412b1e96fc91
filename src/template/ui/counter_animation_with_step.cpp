/*
 * Steps a 32-bit value towards its end and writes each stop to a text. The caller loops on
 * UpdateStep until IsDone, which also needs one write by Show, so an equal start and end still get
 * displayed.
 */
#include "template/ui/counter_animation_with_step.h"

#include <algorithm>
#include <charconv>

namespace framework {

CounterAnimationWithStep::CounterAnimationWithStep(std::int32_t start, std::int32_t end,
                                                   std::int32_t step, engine::Text* text)
    : _start(start), _end(end), _time(step), _text(text), _current(start) {}

void CounterAnimationWithStep::UpdateStep() {
  if (IsDone()) {
    return;
  }
  // Widened: the distance between two 32-bit values does not fit in 32 bits.
  const std::int64_t step = std::max<std::int64_t>(_time, 1);
  const std::int64_t current = _current;
  const std::int64_t end = _end;
  // The clamp shortens the last step: from 0 to 10 by 4 the values are 4, 8, 10, and downwards
  // from 10 to 0 they are 6, 2, 0.
  _current = static_cast<std::int32_t>(end > current ? std::min(current + step, end)
                                                     : std::max(current - step, end));
  Show();
}

void CounterAnimationWithStep::Show() {
  _shown = true;
  engine::Text* text = _text.Get();
  if (!text) {
    return;
  }
  // The longest 32-bit value, -2147483648, takes 11 characters. to_chars writes no terminator, so
  // the length comes from result.ptr.
  char digits[16];
  auto result = std::to_chars(digits, digits + sizeof digits, _current);
  _builder.assign(digits, result.ptr);
  text->SetText(_builder);
}

}  // namespace framework
