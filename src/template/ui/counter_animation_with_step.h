#pragma once
// A number counted from a start value to an end value in steps, written to a UI text as plain
// digits. Each UpdateStep moves the shown value `step` towards the end (a step below 1 counts as
// 1) and never past it. Holds its text weakly: a text gone meanwhile is skipped.
#include <cstdint>
#include <string>

#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace framework {

class CounterAnimationWithStep {
 public:
  CounterAnimationWithStep(std::int32_t start, std::int32_t end, std::int32_t step,
                           engine::Text* text);

  // One step: moves the value and writes it. Does nothing once the end is shown.
  void UpdateStep();
  // Writes the current value without moving it.
  void Show();

  std::int32_t Start() const { return _start; }
  std::int32_t End() const { return _end; }
  std::int32_t Current() const { return _current; }
  bool IsDone() const { return _current == _end && _shown; }

 private:
  std::int32_t _start;
  std::int32_t _end;
  std::int32_t _time;    // the step
  std::string _builder;  // the digits, reused from step to step
  engine::Ref<engine::Text> _text;
  std::int32_t _current;
  bool _shown = false;
};

}  // namespace framework
