#pragma once
// Records what the player does in a level as a demo track, so that a designer proves a level
// winnable (or a loss reproducible) by playing it once: a press on a UI control by its path, a
// press in the world on the object under the pointer (with the finger's offset from it), a drag
// as one move toward the object the finger ended on, still fingers as holds, and the time
// between gestures as waits, all in whole frames so the replay runs frame for frame. One level
// is recorded: the first level scene that runs; the track is written with the level's outcome
// in the frame it finishes, or when the scene is left unfinished, or on Finish().
#include <string>
#include <vector>

#include "app/session/game_session.h"
#include "platform/core/engine.h"
#include "platform/demo/demo_track.h"

namespace app {

// The window steps a fixed 1/60 s while it records, so a track's times are whole frames.
constexpr float kRecordStep = 1.0f / 60.0f;

class DemoRecorder {
 public:
  DemoRecorder(engine::Engine& engine, std::string file);

  // After every step: reads the frame's pointer against the active scene; writes the track in
  // the frame the level finishes.
  void Observe(const GameSession& session);
  // Writes the track if one was recorded and not yet written; false with `error` on failure.
  bool Finish(const GameSession& session, std::string& error);

  const engine::DemoTrack& Track() const { return _track; }
  bool Recording() const { return _state != State::Waiting && _state != State::Written; }

  // The track as its file holds it.
  static std::string ToJson(const engine::DemoTrack& track);

 private:
  enum class State { Waiting, Idle, Held, Written };

  void Begin();
  void Press(bool released);
  void EndPress();
  bool Write(Outcome outcome, std::string& error);
  void Emit(engine::DemoStep step);
  void EmitFrames(engine::DemoStep::Kind kind, int frames);
  // The topmost UI object under the screen point, with the point's offset in pixels from its
  // rect's centre.
  bool UiTarget(engine::Vector2 pointer, std::string& path, engine::Vector3& offset) const;
  // The panel of a start menu waiting for its tap.
  bool StartMenuTarget(std::string& path) const;
  // The object under the screen point (rope heads first, as the game's input looks), else the
  // nearest named object; the offset is the finger's world point from the object.
  bool Target(engine::Vector2 pointer, bool underPointer, std::string& path,
              engine::Vector3& offset) const;

  engine::Engine& _engine;
  std::string _file;
  engine::DemoTrack _track;
  State _state = State::Waiting;
  int _sceneLoads = -1;
  int _idleFrames = 0;   // frames since the last release (or the scene's start) without a press
  int _owedFrames = 0;   // frames the replay runs behind, won back from the next wait
  int _heldFrames = 0;   // frames of the current press after the one it went down in
  int _movedFrames = 0;  // of those, up to the last one the finger moved in
  bool _pressedUi = false;
  engine::DemoStep _moveEnd;     // where the current drag's move aims
  engine::Vector2 _lastPointer;  // where the pointer was at the end of the last frame
  engine::Vector2 _pointer;
  std::string _pressedRoot;  // the pressed object's root: what it drags along is no target
};

}  // namespace app
