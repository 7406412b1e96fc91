#include "project/katushka/rope_handler.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "project/attachments/attach_point.h"
#include "project/configs/course_signals.h"
#include "project/configs/on_attach_rope.h"
#include "project/configs/system_configs.h"
#include "project/pacient/lifebuoy_attach.h"
#include "project/pacient/pacient.h"
#include "template/signal/signal_bus.h"
#include "template/ui/finish_level_handler.h"

namespace game {

AttachPoint* RopeHandler::ActiveAttach() const { return _activeAttach.Get(); }
void RopeHandler::SetActiveAttach(AttachPoint* point) { _activeAttach = point; }
HeadHandler* RopeHandler::Head() const { return _head.Get(); }
RootHandler* RopeHandler::Root() const { return _root.Get(); }
RopeCursorController* RopeHandler::Cursor() const { return _cursor.Get(); }
using State = Data::KatushkaState;

void RopeHandler::OnSyncStart() {
  if (!_head || !_root || !_cursor) {
    engine::Log::Error("RopeHandler on " + GetSceneObject().Path() +
                       ": the rope needs a HeadHandler, a RootHandler and a RopeCursorController "
                       "on itself or below");
    return;
  }
  _head->Init(*this);
  _root->Init(*this);
  _cursor->Init(_minLenght);
}

// A rope missing its parts was refused at its start (logged); it never moves, so nothing below
// reaches an empty part.
bool RopeHandler::IsMovable() {
  return _head && _root && _cursor &&
         (_state == State::Idle || _state == State::Reset || _state == State::Attached);
}

bool RopeHandler::IsDetachable() { return _state == State::Attached; }

void RopeHandler::StartMove() {
  // A reel-in still running (its state ended from outside, by EndPull) would go on pulling and
  // set its own state under the drag.
  StopRoutine(_routine);
  if (_state == State::Attached) {
    LetGo();
  }
  _cursor->StartResize();
  _head->StartMove();
  _state = State::Move;
}

void RopeHandler::Move() { _head->Move(); }

void RopeHandler::EndMove() {
  AttachPoint* point = _head->CheckAttachPoint();
  _cursor->StopResize();
  if (!point || !point->IsAttachable()) {
    _state = State::Reset;
    _head->EndMove();
    StartReset();
    return;
  }
  Catch(*point);
}

void RopeHandler::Catch(AttachPoint& point) {
  _state = State::Attached;
  _activeAttach = &point;
  _head->Attach(point);
  OnAttachRope signal;
  signal.Type = _head->Type();
  if (SignalBus) {
    SignalBus->Fire(signal);
  }
  _holdsPoint = true;
  // Guarded: the point may outlive this rope.
  point.DetachRope = [self = engine::Ref<RopeHandler>(this)] {
    if (RopeHandler* rope = self.Get()) {
      rope->DetachRope();
    }
  };
  bool tear = false;
  if (point.IsPullable()) {
    point.DeFix();
  } else {
    point.Fix();
    tear = true;
  }
  _reelTears = tear;
  _routine = StartRoutine(AutoPull(tear));
}

bool RopeHandler::IsPullable() { return _head && _cursor && _state == State::Attached; }

void RopeHandler::StartPull() {
  _state = State::Pull;
  _cursor->StartPull();
  _head->StartPull();
}

void RopeHandler::Pull(bool tear) { _cursor->Pull(tear); }

// A hand pull that ends while the rope's own reel-in runs leaves it reeling, so it stays Pull:
// never Attached (pressable, detachable) while still shortening.
void RopeHandler::EndPull() {
  _state = IsReeling() ? State::Pull : State::Attached;
  _cursor->EndPull();
}

engine::Routine RopeHandler::AutoPull(bool tear) {
  _reelTears = tear;
  _state = State::Pull;
  StartPull();
  const engine::Time& time = engine::Engine::Current().GetTime();
  float pulledFrom = -1;   // the rest length before the last pull step; -1 without one
  double lastPullAt = -1;  // the simulated time of the last pull step; -1 before the first
  double given = 0;        // simulated seconds the last pull step had since the one before
  double unmoved = 0;      // simulated seconds of pulling that did not shorten the rope
  while (true) {
    // A rope that cannot get shorter (a minimum below what its rope can reach) is as far in as
    // it goes: the reel ends there instead of pulling for ever. A rope that only slows the
    // change (a reel speed limit met since the last fixed step) shortens again after the next
    // one, so a pull counts the simulated time it had: one with no fixed step since the pull
    // before (a browser catching up on short frames) could not shorten and proves nothing.
    const float rest = _cursor->RopeLenght();
    if (pulledFrom >= 0) {
      unmoved = rest >= pulledFrom ? unmoved + given : 0;
    }
    const bool stuck = unmoved >= kStuckSeconds;
    if (rest <= _minLenght || stuck) {
      EndPull();
      _state = State::Attached;
      OnFinishPullCharacter();
      co_return;
    }
    if (tear && _cursor->RopeStrain() > kTearStrain) {
      EndPull();
      _state = State::Attached;
      LetGo();
      _cursor->Cut();
      framework::FinishLevelHandler::FinishSignal lost;
      lost.IsWin = false;
      lost.AmountOfPoints = 0;
      lost.ShowPoints = false;
      if (SignalBus) {
        SignalBus->Fire(OnRopeTorn{});
        SignalBus->Fire(OnLevelFinished{{}, FinishCause::Tear, 0});
        SignalBus->Fire(lost);
      }
      co_return;
    }
    // A point the rope drags is reeled once the head holds it; while the head still moves onto
    // it the rope pays out to the strain a drag keeps. Taken in, or held at its length, the rope
    // would stretch against that move and fling the load once the joint is made. A held point is
    // pulled from the start (that pull is what may tear the rope).
    pulledFrom = -1;
    if (tear || !_head->IsCatching()) {
      if (time.DeltaTime() > 0) {
        pulledFrom = rest;  // a paused frame pulls nothing and proves nothing
        given = lastPullAt >= 0 ? time.FixedTime() - lastPullAt : 0;
        lastPullAt = time.FixedTime();
      }
      Pull(tear);
    } else {
      _cursor->PayOutUpTo(SystemConfigs::ValuesOf(Configs.Get()).ElongationSrain);
    }
    co_await engine::NextFrame{};
  }
}

void RopeHandler::OnFinishResetRope() { _state = State::Idle; }

void RopeHandler::OnFinishPullCharacter() {
  if (_state != State::Attached || _head->Type() != Data::AttachPointType::Lifebuoy) {
    return;
  }
  auto* lifebuoy = dynamic_cast<LifebuoyAttach*>(ActiveAttach());
  if (!lifebuoy) {
    engine::Log::Error(
        "RopeHandler on " + GetSceneObject().Path() +
        ": a lifebuoy rope reeled in a point that is not a LifebuoyAttach; nobody is handed over");
    return;
  }
  Pacient* pacient = lifebuoy->Pacient();
  if (!pacient) {
    engine::Log::Error("RopeHandler on " + GetSceneObject().Path() +
                       ": the caught lifebuoy point has no patient");
    return;
  }
  // The patient may call this after the rope is gone: then it does nothing.
  auto detach = [self = engine::Ref<RopeHandler>(this)](AttachPoint* point) {
    if (RopeHandler* rope = self.Get(); rope && rope->ActiveAttach() == point) {
      rope->LetGo();
    }
  };
  pacient->ToBoat(detach, GetTransform().Position());
}

void RopeHandler::DetachRope() {
  if (!_holdsPoint) {
    return;  // let go already: the point is no longer this rope's to drop
  }
  StopRoutine(_routine);
  LetGo();
  _state = State::Reset;
  StartReset();
}

void RopeHandler::LetGo() {
  if (!_holdsPoint) {
    return;  // torn or handed over before: the point may be another rope's by now
  }
  _holdsPoint = false;
  AttachPoint* point = ActiveAttach();
  if (point) {
    point->DetachRope = nullptr;
  }
  _head->Detach(point);
}

void RopeHandler::StartReset() {
  _cursor->StartReset([self = engine::Ref<RopeHandler>(this)] {
    if (RopeHandler* rope = self.Get()) {
      rope->OnFinishResetRope();
    }
  });
}

void RopeHandler::Describe(engine::TypeBuilder<RopeHandler>& t) {
  t.Base<framework::InjectedMono>();
  t.Field("_minLenght", &RopeHandler::_minLenght);
  t.Field("_head", &RopeHandler::_head, engine::Marker::GetChild);
  t.Field("_root", &RopeHandler::_root, engine::Marker::GetChild);
  t.Field("_cursor", &RopeHandler::_cursor, engine::Marker::GetChild);
}

}  // namespace game
