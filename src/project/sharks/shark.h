#pragma once
// A shark guarding one patient. From its start hook it patrols between the level's way points,
// resting 2 s at each; the catch of its patient's lifebuoy switches it for good to an attack that
// lunges at the lifebuoy once the line to it is clear and, on reaching it, kills the patient and
// loses the level. Movement is kinematic (its transform is moved directly); the physics only
// answers ray casts on the layer "Obstacle" and trigger contacts: a collider tagged "Obstacle"
// touching the shark's trigger sends it at sprint speed to WayPoint_2 (contact at smaller x) or
// WayPoint_1. Scene requirements: the way points, _rayCastPoint and _pacient set; a trigger
// collider on the shark's object (with a kinematic body, so that it meets static colliders).
#include <cstdint>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/layers.h"
#include "platform/core/math.h"
#include "project/core/game_mono.h"
#include "template/di/injected_mono.h"

namespace game {

class AttachPoint;
class Pacient;
class SharkWayPoints;

class Shark : public GameMono {
 public:
  static constexpr float kArrivalDistance = 0.1f;
  static constexpr float kForwardRay = 1.0f;
  static constexpr float kShortRay = 0.5f;
  static constexpr float kTurnBackNear = 0.5f;
  static constexpr float kTurnBackBlocked = 2.0f;
  static constexpr float kPatrolTurn = 10.0f;  // times frame time
  static constexpr float kAttackTurn = 5.0f;   // times frame time
  static constexpr float kPatrolAnimSpeed = 1.5f;
  static constexpr float kEscapeAnimSpeed = 3.0f;
  static constexpr float kAttackAnimSpeed = 4.0f;
  static constexpr float kStopAnimSpeed = 1.0f;
  static constexpr float kRestSeconds = 2.0f;
  static constexpr float kAttackStopSeconds = 0.2f;
  static constexpr float kKillReach = 0.4f;
  static constexpr float kLungeFactor = 0.2f;
  static constexpr float kSwallowSeconds = 0.4f;
  // The fastest a shark ever swims, its lunge included: faster reads as a jump cut, and no body of
  // the game moves faster than 10 m/s (kept under it by a margin that rounding cannot eat). The
  // lunge's speed grows with the distance it starts from: a far start would pass this uncapped.
  static constexpr float kMaxSwimSpeed = 9.9f;
  // After a kill the shark falls back to the depth it swam at, taking the lifebuoy with it, and is
  // under again within this time from any height a rope can lift a patient to.
  static constexpr float kBackToWaterSeconds = 0.6f;
  static constexpr float kGravity = 9.81f;

  // Collects the way points, becomes its patient's OnAttach listener, starts the patrol.
  void OnSyncStart() override;
  // Index in _points of the way point nearest to `position`; ties go to the earlier one.
  int CheckPointIndex(engine::Vector3 position) const;
  // The patient's lifebuoy was caught: the attack replaces whatever runs (a second catch restarts
  // it).
  void OnPacientAttach(AttachPoint& attachPoint);

  void OnTriggerEnter(engine::Collider& other) override;

  // 0: no obstacle contact pending; -1: the last one lay at smaller x; +1: at equal or larger x.
  std::int32_t ObstacleCol() const { return _obstacleCol; }

  static void Describe(engine::TypeBuilder<Shark>& t);

 private:
  engine::Routine SharkPatrol();
  engine::Routine SharkAttack(engine::Ref<AttachPoint> attachPoint);
  void Kill(AttachPoint& attachPoint);
  engine::Routine BackToWaterRoutine();
  // Levels the shark for a fall to its depth; the fall's acceleration.
  float LevelForFall();
  // One frame of that fall.
  void FallStep(float& speed, float acceleration);

  bool HasScene() const;
  engine::Vector3 Position() const;
  float DeltaTime() const;
  engine::Vector3 Target(int pointIndex) const;
  engine::Vector3 RayDirection(engine::Vector3 target) const;
  bool RayHitsObstacle(engine::Vector3 direction, float length) const;
  // Never more than kMaxSwimSpeed of travel in one frame, however many moves it makes.
  void MoveTowards(engine::Vector3 point, float speed);
  void TurnTowards(engine::Vector3 point, float factor);
  // Patrol step 6: the index of the next leg.
  int TurnBack(int pointIndex, engine::Vector3 target, engine::Vector3 rayDirection) const;
  void SetAnimSpeed(float speed);
  bool PacientIsFinished() const;

  engine::Ref<SharkWayPoints> _wayPoints;        // Find
  engine::Ref<engine::Animator> _animator;       // Get
  engine::Ref<engine::Transform> _rayCastPoint;  // editor
  engine::Ref<Pacient> _pacient;                 // editor
  float _speed = 2.0f;                           // editor: patrol, units/s
  float _sprintSpeed = 10.0f;                    // editor: escape, units/s
  float _attackSpeed = 5.0f;                     // editor: attack, units/s
  std::vector<engine::Ref<engine::Transform>> _points;
  engine::RoutineHandle _routine;
  std::int32_t _obstacleCol = 0;
  float _swimDepth = 0;  // the height it started at: where it swims
  int _movedFrame = -1;  // the frame _movedThisFrame counts in
  float _movedThisFrame = 0;
};

}  // namespace game
