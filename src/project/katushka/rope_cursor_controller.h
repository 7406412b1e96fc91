#pragma once
// Decides, frame by frame, how long the rope should be: pays out a taut dragged rope and takes
// in a slack one (never below its start length), winds it back after a release, shortens it
// while reeling in, and cuts it. One routine at a time: every start stops the one before, which
// then never finishes (a stopped reset never reports).
#include <functional>

#include "platform/rope/rope.h"
#include "platform/rope/rope_cursor.h"
#include "project/core/game_mono.h"
#include "template/di/injected_mono.h"

namespace game {

class GeneralConfigs;

class RopeCursorController : public GameMono {
 public:
  // Factor range applied to the strain in the reset, attach-resize and pull steps.
  static constexpr float kMinStrainFactor = 0.5f;
  static constexpr float kMaxStrainFactor = 2.0f;

  // Current length / rest length; 1 for a rope lying at its rest length.
  float RopeStrain() const;
  // The rope's rest length.
  float RopeLenght() const;
  float StartRope() const { return _startRope; }
  float MinRope() const { return _minRope; }

  // Records the rope's rest length now as its start length.
  void Init(float minLenght);
  // Rope a drag runs out between two OnRopePaidOut signals, metres.
  static constexpr float kPayOutStep = 0.25f;

  void StartPull();
  // One frame of reeling in; returns the speed it took the rope in at, m/s (0 when it did not).
  float Pull(bool tear);
  // One frame of the drag's paying out: lengthens a rope stretched past ElongationSrain, and
  // fires OnRopePaidOut for every kPayOutStep metres run out.
  void PayOut();
  // Lengthens the rope at once so that its strain is no more than `strain` (a head that code
  // moves is not held back by its rope).
  void PayOutUpTo(float strain);
  void EndPull() {}
  void StartResize();
  void StartAttachResize();
  void StopResize();
  void StopReset();
  // The callback may be empty; it runs inside this call when the rope is already short enough.
  void StartReset(std::function<void()> onCompleteCallBack);
  void Cut();

  static void Describe(engine::TypeBuilder<RopeCursorController>& t);

 private:
  const GeneralConfigs& Tuning() const;
  static float DeltaTime();
  static float StrainFactor(float strain);
  void ChangeLength(float restLength);
  void StopCurrent();

  engine::Routine ResizeRoutine();
  engine::Routine AttachResizeRoutine();
  engine::Routine ResetRoutine(std::function<void()> onCompleteCallBack);

  engine::Ref<engine::RopeCursor> _cursor;  // Get
  engine::Ref<engine::Rope> _rope;          // Get
  engine::RoutineHandle _routine;
  float _startRope = 0;
  float _minRope = 1.0f;
  float _paidOut = 0;  // metres run out since the last OnRopePaidOut
};

}  // namespace game
