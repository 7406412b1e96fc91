#include "project/katushka/rope_cursor_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/type_descriptor.h"
#include "project/configs/play_signals.h"
#include "project/configs/system_configs.h"
#include "template/signal/signal_bus.h"
#include "template/utils/float_extension_methods.h"

namespace game {
namespace {
constexpr float kCutResistanceMultiplier = 1000.0f;
}  // namespace

// Without a rope the strain reads 1 and the length 0, so the shortening loops find nothing to do.
float RopeCursorController::RopeStrain() const { return _rope ? _rope->Strain() : 1.0f; }

float RopeCursorController::RopeLenght() const { return _rope ? _rope->RestLength() : 0.0f; }

void RopeCursorController::Init(float minLenght) {
  // The rope lays its particles in its own first frame, which may come after this one.
  if (_rope && !_rope->IsBuilt()) {
    _rope->Build();
  }
  // Read after the build, since this length becomes the floor for later winding back.
  _startRope = RopeLenght();
  _minRope = minLenght;
}

void RopeCursorController::StartPull() { StopCurrent(); }

float RopeCursorController::Pull(bool tear) {
  const float rest = RopeLenght();
  if (rest <= _minRope) {
    return 0;
  }
  const float speed = tear ? Tuning().PullRopeSpeed * 0.5f : Tuning().PullRopeSpeed;
  const float factor = StrainFactor(RopeStrain());
  ChangeLength(rest - speed * DeltaTime() * factor);
  return speed * factor;
}

void RopeCursorController::PayOut() {
  const float strain = RopeStrain();
  if (strain > Tuning().ElongationSrain) {
    const float more = DeltaTime() * Tuning().ElongationSpeed * StrainFactor(strain);
    ChangeLength(RopeLenght() + more);
    _paidOut += more;
    if (_paidOut >= kPayOutStep) {
      _paidOut = std::fmod(_paidOut, kPayOutStep);
      if (SignalBus) {
        SignalBus->Fire(OnRopePaidOut{{}, static_cast<std::int32_t>(InstanceId())});
      }
    }
  }
}

void RopeCursorController::PayOutUpTo(float strain) {
  const float rest = RopeLenght();
  const float now = RopeStrain();
  if (strain > 0 && now > strain) {
    // The current length is rest * now, so this rest length gives exactly the wanted strain. With
    // rest 4, strain 1.5 and a limit of 1.2, the rope is 6 long and gets rest 5, and 6 / 5 = 1.2.
    ChangeLength(rest * now / strain);
  }
}

void RopeCursorController::StartResize() {
  // The handle keeps one routine; starting another without this stop would leave both changing the
  // length.
  StopCurrent();
  _routine = StartRoutine(ResizeRoutine());
}

void RopeCursorController::StartAttachResize() {
  StopCurrent();
  _routine = StartRoutine(AttachResizeRoutine());
}

void RopeCursorController::StopResize() { StopCurrent(); }

void RopeCursorController::StopReset() { StopCurrent(); }

void RopeCursorController::StartReset(std::function<void()> onCompleteCallBack) {
  StopCurrent();
  _routine = StartRoutine(ResetRoutine(std::move(onCompleteCallBack)));
}

void RopeCursorController::Cut() {
  if (!_rope) {
    return;
  }
  _rope->TearResistanceMultiplier = kCutResistanceMultiplier;
  _rope->Tearable = true;
}

engine::Routine RopeCursorController::ResizeRoutine() {
  while (true) {
    const float rest = RopeLenght();
    const float strain = RopeStrain();
    const GeneralConfigs& tuning = Tuning();
    // A strain between the two thresholds changes nothing, which lets the rope settle instead of
    // switching between longer and shorter.
    if (strain > tuning.ElongationSrain) {
      PayOut();
    } else if (strain < tuning.ShorteningSrain && rest > _startRope) {
      ChangeLength(std::max(rest - DeltaTime() * tuning.ShorteningSpeed, _startRope));
    }
    co_await engine::NextFrame{};
  }
}

engine::Routine RopeCursorController::AttachResizeRoutine() {
  // Ends when the rope is taut enough or back at its start length, whichever comes first.
  while (RopeStrain() < Tuning().AttachResizeStrain && RopeLenght() > _startRope) {
    ChangeLength(RopeLenght() - DeltaTime() * Tuning().ResetRopeSpeed * StrainFactor(RopeStrain()));
    co_await engine::NextFrame{};
  }
}

// The callback is taken by value so that it lives in the coroutine's frame; a reference could
// dangle once StartReset returns.
engine::Routine RopeCursorController::ResetRoutine(std::function<void()> onCompleteCallBack) {
  while (RopeLenght() > _startRope) {
    ChangeLength(RopeLenght() - DeltaTime() * Tuning().ResetRopeSpeed * StrainFactor(RopeStrain()));
    co_await engine::NextFrame{};
  }
  if (onCompleteCallBack) {
    onCompleteCallBack();
  }
}

const GeneralConfigs& RopeCursorController::Tuning() const {
  return SystemConfigs::ValuesOf(Configs.Get());
}

float RopeCursorController::DeltaTime() { return engine::Engine::Current().GetTime().DeltaTime(); }

// The lower bound keeps a slack rope winding: strain 0.2 counts as 0.5. The upper one limits a
// stretched rope: 3 counts as 2.
float RopeCursorController::StrainFactor(float strain) {
  return framework::FloatExtensionMethods::Clamp(strain, kMinStrainFactor, kMaxStrainFactor);
}

void RopeCursorController::ChangeLength(float restLength) {
  if (_cursor) {
    _cursor->ChangeLength(restLength);
  } else if (_rope) {
    // No cursor on the rope's object: change the length at the root, where a cursor sits by
    // default.
    _rope->SetRestLengthAt(restLength, 0.0f);
  }
}

void RopeCursorController::StopCurrent() { StopRoutine(_routine); }

void RopeCursorController::Describe(engine::TypeBuilder<RopeCursorController>& t) {
  t.Base<GameMono>();
  t.Field("_cursor", &RopeCursorController::_cursor, engine::Marker::Get);
  t.Field("_rope", &RopeCursorController::_rope, engine::Marker::Get);
}

}  // namespace game
