#include "project/tutorial/cursor.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/type_descriptor.h"

namespace game {

void Cursor::Enable() {
  if (_animator) {
    _animator->GetSceneObject().SetActive(true);
  }
}

void Cursor::Disable() {
  if (_animator) {
    _animator->GetSceneObject().SetActive(false);
  }
}

void Cursor::SetPosition(engine::Vector3 position) { GetTransform().SetPosition(position); }

void Cursor::ClickDown() { StartClick(1.0f); }

void Cursor::ClickUp() { StartClick(0.0f); }

void Cursor::StartClick(float targetVal) {
  StopRoutine(_routine);
  _routine = StartRoutine(ClickCor(targetVal));
}

// About a third of a second for a full press or release. The value is not clamped at the
// target, but the animation ends once it has reached or passed it: a long frame steps over the
// 0.05 window, and the value must not run on for ever.
engine::Routine Cursor::ClickCor(float targetVal) {
  const float sign = std::fabs(targetVal - 1.0f) < 0.1f ? 1.0f : -1.0f;
  auto shortOfTarget = [&] { return sign > 0 ? _clickVal < targetVal : _clickVal > targetVal; };
  while (std::fabs(_clickVal - targetVal) > 0.05f && shortOfTarget()) {
    const float dt = GetScene().GetEngine().GetTime().DeltaTime();
    _clickVal += _clickSpeed * dt * sign * 3.0f;
    if (_animator) {
      _animator->SetFloat(kClickParameter, _clickVal);
    }
    co_await engine::NextFrame{};
  }
}

void Cursor::Describe(engine::TypeBuilder<Cursor>& t) {
  t.Base<engine::Component>();
  t.Field("_animator", &Cursor::_animator);
}

}  // namespace game
