#pragma once
// Records what the player does in a level as a demo track, so that a designer proves a level
// winnable by playing it once: presses on the object under the pointer (by path, with the
// offset of the finger from it), drags as moves towards the nearest named object with offsets,
// still fingers as holds, and the time between gestures as waits. One level is recorded: the
// first level scene that runs; the track is written when that scene is left or on Finish().
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/demo/demo_track.h"

namespace app {

class GameSession;

class DemoRecorder {
 public:
  DemoRecorder(engine::Engine& engine, std::string file);

  // After every step: reads the frame's pointer against the active scene.
  void Observe(const GameSession& session);
  // Writes the track if one was recorded and not yet written; false with `error` on failure.
  bool Finish(const GameSession& session, std::string& error);

  const engine::DemoTrack& Track() const { return _track; }
  bool Recording() const { return _state != State::Waiting && _state != State::Written; }

  // The track as its file holds it.
  static std::string ToJson(const engine::DemoTrack& track);

 private:
  enum class State { Waiting, Idle, Held, Written };

  void Begin(const GameSession& session);
  void Press(bool released);
  void FlushSegment();
  void Emit(engine::DemoStep step);
  // The object under the screen point (rope heads first, as the game's input looks), else the
  // nearest named object; the offset is the finger's world point from the object.
  bool Target(engine::Vector2 pointer, bool underPointer, std::string& path,
              engine::Vector3& offset) const;

  engine::Engine& _engine;
  std::string _file;
  engine::DemoTrack _track;
  State _state = State::Waiting;
  int _sceneLoads = -1;
  float _idle = 0;
  float _segment = 0;
  bool _segmentMoving = false;
  engine::Vector2 _lastPointer;  // where the pointer was at the end of the last frame
  engine::Vector2 _pointer;
  std::string _pressedRoot;  // the pressed object's root: what it drags along is no target
};

}  // namespace app
