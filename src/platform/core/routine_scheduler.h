#pragma once
// Keeps the started routines and resumes them when their wait is over (frame step 6).
#include <memory>
#include <vector>

#include "platform/core/routine.h"

namespace engine {

class Component;

struct RoutineState {
  Routine::Handle Coroutine;
  Component* Owner = nullptr;
  std::weak_ptr<const void> OwnerToken;
  bool Running = false;  // inside resume: its frame must not be destroyed yet
  bool Stopped = false;
  bool Done = false;
  ~RoutineState();
};

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(const Component& owner, const RoutineHandle& handle);
  void StopAll(const Component& owner);
  void ResumeReady(int frame, double now);
  std::size_t Count() const { return _routines.size(); }

 private:
  void RunStep(const std::shared_ptr<RoutineState>& state);
  void Reap();

  std::vector<std::shared_ptr<RoutineState>> _routines;
};

}  // namespace engine
