#include "platform/rope/rope_sleep.h"

namespace engine {

bool RopeSleep::Same(const RopeEndInput& now, const RopeEndInput& slept) {
  if (now.Kind != slept.Kind || now.Placed || (now.InverseMass > 0) != (slept.InverseMass > 0)) {
    return false;
  }
  if (now.Kind == RopeEndKind::Free) {
    return true;
  }
  return (now.Target - slept.Target).SqrMagnitude() <= kWakeMove * kWakeMove &&
         now.Velocity.SqrMagnitude() <= kStillSpeed * kStillSpeed;
}

void RopeSleep::Solved(const RopeSolver& solver, const RopeEndInput& root,
                       const RopeEndInput& head) {
  const bool still = solver.LastRestChange() == 0 && solver.MaxSpeed() <= kStillSpeed &&
                     root.Velocity.SqrMagnitude() <= kStillSpeed * kStillSpeed &&
                     head.Velocity.SqrMagnitude() <= kStillSpeed * kStillSpeed;
  _stillSteps = still ? _stillSteps + 1 : 0;
}

}  // namespace engine
