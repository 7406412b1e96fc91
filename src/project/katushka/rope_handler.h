#pragma once
// The controller of one rope: its state machine over Data::KatushkaState. It is the rope's
// IMovable (dragged by the input router) and IPullable (reeled in by hand). On release it
// catches an attach point or winds back; after a catch it reels in by itself, hands a reeled-in
// patient to the boat, and tears (losing the level) when a held object resists too hard.
// The rope's scene object holds one HeadHandler, RootHandler and RopeCursorController on itself
// or below.
#include "project/configs/data.h"
#include "project/core/game_mono.h"
#include "project/katushka/head_handler.h"
#include "project/katushka/i_movable.h"
#include "project/katushka/i_pullable.h"
#include "project/katushka/root_handler.h"
#include "project/katushka/rope_cursor_controller.h"
#include "template/di/injected_mono.h"

namespace game {

class AttachPoint;

class RopeHandler : public GameMono, public IMovable, public IPullable {
 public:
  // Strain above which a rope reeling against a held object tears.
  static constexpr float kTearStrain = 1.7f;
  // Pulling this long without the rope getting shorter ends a reel-in: it is as far in as it goes.
  static constexpr float kStuckSeconds = 0.1f;

  void OnSyncStart() override;

  bool IsMovable() override;
  bool IsDetachable() override;
  void StartMove() override;
  void Move() override;
  void EndMove() override;

  bool IsPullable() override;
  void StartPull() override;
  void Pull(bool tear) override;
  void EndPull() override;

  // The attach point caught last; never cleared (whether the rope still holds it: HoldsPoint).
  AttachPoint* ActiveAttach() const;
  void SetActiveAttach(AttachPoint* point);
  Data::KatushkaState State() const { return _state; }
  bool HoldsPoint() const { return _holdsPoint; }
  // The rope's parts (empty on a rope refused at its start), for tools that watch it.
  HeadHandler* Head() const;
  RootHandler* Root() const;
  RopeCursorController* Cursor() const;
  // The rope's own reel-in after a catch is running.
  bool IsReeling() const { return _routine.IsRunning(); }
  // Reeling in a caught object that moves freely (never tears); what a hand pull may speed up.
  bool IsReelingFree() const { return IsReeling() && !_reelTears; }

  static void Describe(engine::TypeBuilder<RopeHandler>& t);

 private:
  void Catch(AttachPoint& point);
  engine::Routine AutoPull(bool tear);
  void OnFinishResetRope();
  void OnFinishPullCharacter();
  void DetachRope();
  // The head lets go of ActiveAttach, if this rope still holds it, and clears its DetachRope.
  void LetGo();
  void StartReset();
  void EndReel();
  // The one place the rope's state changes.
  void Enter(Data::KatushkaState next);
  // Fires OnRopeReel when the reel starts, stops, or its speed moved by more than a few percent.
  void ReportReel(float speed);

  float _minLenght = 1.0f;                    // editor: rest length at which reeling stops
  engine::Ref<HeadHandler> _head;             // GetChild
  engine::Ref<RootHandler> _root;             // GetChild
  engine::Ref<RopeCursorController> _cursor;  // GetChild
  Data::KatushkaState _state = Data::KatushkaState::Idle;
  engine::RoutineHandle _routine;
  engine::Ref<AttachPoint> _activeAttach;
  bool _reelTears = false;   // the running (or last) reel-in may tear the rope
  bool _holdsPoint = false;  // the head holds ActiveAttach (from the catch to the let-go)
  float _pulledRate = 0;     // m/s taken in by this frame's pulls so far
  float _reportedReel = 0;   // the speed last told by OnRopeReel
};

}  // namespace game
