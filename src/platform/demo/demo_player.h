#pragma once
// Turns a demo track into pointer input, one frame at a time: call `QueueFrame()` before each
// `Engine::Step(1/60)`. Objects are found by path in the active scene and projected through the
// main camera; UI controls are pressed at their screen rect. Named conditions ("finish", ...) are
// answered by the caller.
#include <functional>
#include <string>

#include "platform/core/engine.h"
#include "platform/demo/demo_track.h"

namespace engine {

class DemoPlayer {
 public:
  using ConditionFn = std::function<bool(const std::string& name)>;

  DemoPlayer(Engine& engine, DemoTrack track, ConditionFn conditions,
             float frameTime = 1.0f / 60.0f);

  // Queues this frame's input. Returns false once the track has ended (all steps done, or failed).
  bool QueueFrame();
  bool Done() const { return _step >= _track.Steps.size() || Failed(); }
  bool Failed() const { return !_failure.empty(); }
  const std::string& Failure() const { return _failure; }
  const DemoTrack& Track() const { return _track; }
  std::size_t StepIndex() const { return _step; }

 private:
  bool ScreenPointOf(const DemoStep& step, Vector2& out);
  // One frame of a click step; false once the track has failed.
  bool ClickFrame(const DemoStep& step);
  void Advance();
  void Fail(const std::string& why);

  Engine& _engine;
  DemoTrack _track;
  ConditionFn _conditions;
  float _frameTime;
  std::size_t _step = 0;
  int _stepFrame = 0;  // frames spent in the current step
  Vector2 _pointer{540, 960};
  Vector2 _moveFrom;
  std::string _failure;
};

}  // namespace engine
