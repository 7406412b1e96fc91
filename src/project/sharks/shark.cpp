#include "project/sharks/shark.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/tween/tweens.h"
#include "project/attachments/attach_point.h"
#include "project/configs/play_signals.h"
#include "project/core/game_core.h"
#include "project/pacient/pacient.h"
#include "project/sharks/shark_way_points.h"
#include "template/signal/signal_bus.h"
#include "template/utils/look_at_my_target.h"

namespace game {
namespace {

engine::LayerMask ObstacleMask() { return engine::LayerMask::GetMask({"Obstacle"}); }

}  // namespace

void Shark::OnSyncStart() {
  _points.clear();
  if (_wayPoints) {
    _points = {_wayPoints->WayPoint_1, _wayPoints->WayPoint_2, _wayPoints->WayPoint_3};
  }
  if (!HasScene() || !_pacient) {
    engine::Log::Error("Shark on " + GetSceneObject().Path() +
                       ": needs SharkWayPoints with all three way points, _rayCastPoint and "
                       "_pacient; it stays still");
    return;
  }
  _swimDepth = Position().y;
  _pacient->SetOnAttach(Pacient::AttachCallback(*this, &Shark::OnPacientAttach));
  _routine = StartRoutine(SharkPatrol());
}

// The strict comparison keeps the earlier point: distances 4, 2 and 2 give index 1. An empty list
// gives 0, which is no usable index then, so the routines check HasScene before using it.
int Shark::CheckPointIndex(engine::Vector3 position) const {
  int best = 0;
  float bestDistance = 0;
  for (std::size_t i = 0; i < _points.size(); ++i) {
    if (!_points[i]) {
      continue;
    }
    const float d = engine::Vector3::Distance(position, _points[i]->Position());
    if (i == 0 || d < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = d;
    }
  }
  return best;
}

void Shark::OnPacientAttach(AttachPoint& attachPoint) {
  if (SignalBus) {
    SignalBus->Fire(OnSharkAttack{});
  }
  StopRoutine(_routine);
  _routine = StartRoutine(SharkAttack(engine::Ref<AttachPoint>(&attachPoint)));
}

void Shark::OnTriggerEnter(engine::Collider& other) {
  if (!other.GetSceneObject().CompareTag(engine::Tags::Obstacle)) {
    return;
  }
  const engine::Vector3 position = Position();
  // A contact at x = 3 with the shark at x = 5 stores -1; equal x stores 1, so 0 stays reserved
  // for no contact.
  _obstacleCol = other.ClosestPoint(position).x < position.x ? -1 : 1;
}

engine::Routine Shark::SharkPatrol() {
  int pointIndex = CheckPointIndex(Position());
  while (HasScene()) {
    // Leg start: target and ray direction are read now and kept for the whole leg.
    engine::Vector3 target = Target(pointIndex);
    const engine::Vector3 rayDirection = RayDirection(target);
    SetAnimSpeed(kPatrolAnimSpeed);

    while (engine::Vector3::Distance(Position(), target) > kArrivalDistance &&
           !RayHitsObstacle(rayDirection, kForwardRay) && _obstacleCol == 0) {
      MoveTowards(target, _speed);
      TurnTowards(target, kPatrolTurn);
      co_await engine::NextFrame{};
      if (!HasScene()) {
        co_return;
      }
    }

    if (_obstacleCol != 0) {
      pointIndex = _obstacleCol == -1 ? 1 : 0;
      target = Target(pointIndex);
      SetAnimSpeed(kEscapeAnimSpeed);
      while (engine::Vector3::Distance(Position(), target) > kArrivalDistance) {
        MoveTowards(target, _sprintSpeed);
        TurnTowards(target, kPatrolTurn);
        co_await engine::NextFrame{};
      }
      // Contacts made during the escape are dropped here as well. Without the reset the next leg
      // would end before its first step and the shark would escape again.
      _obstacleCol = 0;
    }

    // Rest; a touch by an obstacle ends it at once.
    float time = kRestSeconds;
    // A contact during the rest stays pending, so the next pass skips its normal leg and goes
    // straight to the escape.
    while (_obstacleCol == 0) {
      time -= DeltaTime();
      co_await engine::NextFrame{};
      if (time < 0) {
        break;
      }
    }

    if (!HasScene()) {
      co_return;
    }
    pointIndex = TurnBack(pointIndex, target, rayDirection);
    co_await engine::NextFrame{};
  }
}

engine::Routine Shark::SharkAttack(engine::Ref<AttachPoint> attachPoint) {
  if (!attachPoint) {
    co_return;
  }
  int pointIndex = CheckPointIndex(attachPoint->GetTransform().Position());
  while (HasScene() && attachPoint) {
    const engine::Vector3 target = Target(pointIndex);
    const engine::Vector3 rayDirection = RayDirection(target);
    SetAnimSpeed(kAttackAnimSpeed);

    // Approach (3), move (4), sight test (5), lunge (6); leaves for the stop (7) or ends in a kill
    // (8).
    while (engine::Vector3::Distance(Position(), target) > kArrivalDistance &&
           !RayHitsObstacle(rayDirection, kForwardRay)) {
      MoveTowards(target, _attackSpeed);
      TurnTowards(target, kAttackTurn);
      const engine::Vector3 toLifebuoy = attachPoint->GetTransform().Position() - Position();
      engine::RaycastHit hit;
      if (engine::Physics::Raycast(Position(), toLifebuoy, toLifebuoy.Magnitude(), ObstacleMask(),
                                   hit)) {
        co_await engine::NextFrame{};
      } else {
        const float distance = toLifebuoy.Magnitude();
        while (!PacientIsFinished()) {
          const engine::Vector3 lifebuoy = attachPoint->GetTransform().Position();
          if (engine::Vector3::Distance(Position(), lifebuoy) <= kKillReach) {
            Kill(*attachPoint);
            co_return;
          }
          TurnTowards(lifebuoy, kAttackTurn);
          MoveTowards(lifebuoy, _attackSpeed * distance * kLungeFactor);
          co_await engine::NextFrame{};
          if (!attachPoint || !HasScene()) {
            co_return;
          }
        }
        // Rescued (or taken by another shark) during the lunge: back to the leg, from the water:
        // a lunge at a lifebuoy lifted out of it would leave the shark hanging in the air.
        const float acceleration = LevelForFall();
        float speed = 0;
        while (Position().y > _swimDepth) {
          FallStep(speed, acceleration);
          co_await engine::NextFrame{};
          if (!attachPoint || !HasScene()) {
            co_return;
          }
        }
        co_await engine::NextFrame{};
      }
      if (!attachPoint || !HasScene()) {
        co_return;
      }
    }

    SetAnimSpeed(kStopAnimSpeed);
    co_await engine::Seconds{kAttackStopSeconds};
    if (!HasScene()) {
      co_return;
    }
    pointIndex = TurnBack(pointIndex, target, rayDirection);
    co_await engine::NextFrame{};
  }
}

void Shark::Kill(AttachPoint& attachPoint) {
  _pacient->Kill();
  if (attachPoint.DetachRope) {
    attachPoint.DetachRope();
  }
  attachPoint.Fix();
  attachPoint.GetTransform().SetParent(_rayCastPoint.Get(), true);
  engine::Tweens::LocalMove(attachPoint.GetTransform(), engine::Vector3::Zero(), kSwallowSeconds);
  if (GameCore) {
    GameCore->OnKillPacient();
  }
  SetAnimSpeed(kStopAnimSpeed);
  // A lunge at a lifebuoy lifted out of the water ends in the air: the shark would hang there.
  _routine = StartRoutine(BackToWaterRoutine());
}

engine::Routine Shark::BackToWaterRoutine() {
  if (Position().y <= _swimDepth) {
    co_return;
  }
  const float acceleration = LevelForFall();
  float speed = 0;
  while (Position().y > _swimDepth) {
    FallStep(speed, acceleration);
    co_await engine::NextFrame{};
  }
}

float Shark::LevelForFall() {
  const float drop = std::max(Position().y - _swimDepth, 0.0f);
  engine::Vector3 level = GetTransform().EulerAngles();
  level.x = 0;
  level.z = 0;
  engine::Tweens::Rotate(GetTransform(), level, kBackToWaterSeconds * 0.5f);
  // Falls as a body falls, faster only where gravity alone would take longer than the limit.
  return std::max(kGravity, 2 * drop / (kBackToWaterSeconds * kBackToWaterSeconds));
}

void Shark::FallStep(float& speed, float acceleration) {
  speed = std::min(speed + acceleration * DeltaTime(), kMaxSwimSpeed);
  engine::Vector3 below = Position();
  below.y = _swimDepth;
  MoveTowards(below, speed);
}

bool Shark::HasScene() const {
  // The list is empty when no SharkWayPoints was found, so the size test also covers that case.
  if (!_rayCastPoint || _points.size() != 3) {
    return false;
  }
  for (const engine::Ref<engine::Transform>& point : _points) {
    if (!point) {
      return false;
    }
  }
  return true;
}

engine::Vector3 Shark::Position() const { return GetTransform().Position(); }

float Shark::DeltaTime() const { return GetScene().GetEngine().GetTime().DeltaTime(); }

engine::Vector3 Shark::Target(int pointIndex) const {
  return _points[static_cast<std::size_t>(pointIndex)]->Position();
}

engine::Vector3 Shark::RayDirection(engine::Vector3 target) const {
  return (target - _rayCastPoint->Position()).Normalized();
}

bool Shark::RayHitsObstacle(engine::Vector3 direction, float length) const {
  if (!_rayCastPoint) {
    return false;
  }
  engine::RaycastHit hit;
  return engine::Physics::Raycast(_rayCastPoint->Position(), direction, length, ObstacleMask(),
                                  hit);
}

void Shark::MoveTowards(engine::Vector3 point, float speed) {
  // The attack's move and the lunge's first step share a frame: the limit is on the frame's
  // whole travel.
  const int frame = GetScene().GetEngine().GetTime().FrameCount();
  if (frame != _movedFrame) {
    _movedFrame = frame;
    _movedThisFrame = 0;
  }
  const float step = std::min(speed * DeltaTime(), kMaxSwimSpeed * DeltaTime() - _movedThisFrame);
  if (step <= 0) {
    return;
  }
  const engine::Vector3 from = Position();
  GetTransform().SetPosition(engine::Vector3::MoveTowards(from, point, step));
  _movedThisFrame += engine::Vector3::Distance(from, Position());
}

void Shark::TurnTowards(engine::Vector3 point, float factor) {
  framework::LookAtMyTarget::LookAtThis(GetTransform(), point, factor * DeltaTime());
}

int Shark::TurnBack(int pointIndex, engine::Vector3 target, engine::Vector3 rayDirection) const {
  const float d = engine::Vector3::Distance(Position(), target);
  // At 0.4 from the target the shark changes legs; at 1.5 it does so only with an obstacle within
  // the short ray; at 3 it keeps the index and tries the same leg again. From index 0 it goes to
  // 1, from 1 or 2 to 0, so a routine that starts at the third way point does not return there
  // after leaving it.
  if (d < kTurnBackNear || (d <= kTurnBackBlocked && RayHitsObstacle(rayDirection, kShortRay))) {
    return pointIndex == 0 ? 1 : 0;
  }
  return pointIndex;
}

void Shark::SetAnimSpeed(float speed) {
  if (_animator) {
    _animator->Speed = speed;
  }
}

// A destroyed patient counts as finished, which ends the lunge before Kill could use it.
bool Shark::PacientIsFinished() const { return !_pacient || _pacient->IsFinished; }

void Shark::Describe(engine::TypeBuilder<Shark>& t) {
  t.Base<GameMono>();
  t.Field("_wayPoints", &Shark::_wayPoints, engine::Marker::Find);
  t.Field("_animator", &Shark::_animator, engine::Marker::Get);
  t.Field("_rayCastPoint", &Shark::_rayCastPoint);
  t.Field("_pacient", &Shark::_pacient);
  t.Field("_speed", &Shark::_speed);
  t.Field("_sprintSpeed", &Shark::_sprintSpeed);
  t.Field("_attackSpeed", &Shark::_attackSpeed);
}

}  // namespace game
