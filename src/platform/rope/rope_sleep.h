#pragma once
// A rope at rest stops solving. After enough fixed steps in which its particles and its end
// bodies stood still (nothing reeled, nothing placed, no caught load), the rope falls asleep:
// its particles stay where they are and a movable end body is only held there, as the solved
// rope would hold it. It wakes, and solves that same step, when an end moves or changes hold,
// when its length is set, or when what lies around it changes: a collider appears, leaves or
// moves there, or an awake body is there. Sleeping never changes where a rope ends up, only
// whether the still steps are computed.
#include <cstdint>

#include "platform/rope/rope_contacts.h"
#include "platform/rope/rope_solver.h"

namespace engine {

class RopeSleep {
 public:
  static constexpr int kStillSteps = 50;        // 1 s of 0.02 s steps
  static constexpr float kStillSpeed = 0.005f;  // m/s, particles and end bodies
  static constexpr float kWakeMove = 5e-4f;     // m an end may stand off its place asleep

  bool Asleep() const { return _asleep; }
  // Back to solving; the still steps count again from zero.
  void Wake() {
    _asleep = false;
    _stillSteps = 0;
  }
  // Before a step: whether the rope may skip solving it. `calm` says the ends allow sleep (no
  // placed body, no caught load); `around` is asked only for a rope that would sleep.
  template <class Around>
  bool Skip(const RopeEndInput& root, const RopeEndInput& head, bool calm, Around&& around) {
    if (!calm) {
      Wake();
      return false;
    }
    if (!_asleep) {
      if (_stillSteps < kStillSteps) {
        return false;
      }
      const RopeSurroundings now = around();
      if (now.Moving) {
        _stillSteps = 0;
        return false;
      }
      _asleep = true;
      _root = root;
      _head = head;
      _around = now.Signature;
      return true;
    }
    if (!Same(root, _root) || !Same(head, _head)) {
      Wake();
      return false;
    }
    const RopeSurroundings now = around();
    if (now.Moving || now.Signature != _around) {
      Wake();
      return false;
    }
    return true;
  }
  // After a solved step: counts it as still or not.
  void Solved(const RopeSolver& solver, const RopeEndInput& root, const RopeEndInput& head);

 private:
  static bool Same(const RopeEndInput& now, const RopeEndInput& slept);

  bool _asleep = false;
  int _stillSteps = 0;
  RopeEndInput _root, _head;  // as read when it fell asleep
  std::uint64_t _around = 0;
};

}  // namespace engine
