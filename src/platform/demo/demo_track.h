#pragma once
// Demo input tracks: a level played by a script of pointer gestures that name scene objects,
// not pixels, so a track survives level edits. File format (levels/demos/*.json):
//
//   { "name": "first-catch-win", "scene": 1, "expect": "win",
//     "steps": [ { "wait": 0.5 },                                    no input for 0.5 s
//                { "tap": "Camera" },                                press and release at once
//                { "press": "Rope/Head" },                           pointer down on the object
//                { "moveTo": "Pacient/Lifebuoy", "seconds": 1.2,     drag (held) towards it
//                  "offset": [0, 0.2, 0] },                          world offset from the object
//                { "hold": 0.3 },                                    keep holding still
//                { "release": true },                                pointer up where it is
//                { "click": "Hud/Settings", "timeout": 5 },          a UI control: press and
//                                                                    release on its rect once
//                                                                    it is active
//                { "waitFor": "finish", "timeout": 20 } ] }          until a named condition holds
//
// "expect" is what the level should end in; the runner decides how to read it ("win",
// "lose-shark", "lose-tear" for the game). Targets are projected through the main camera each
// frame, so a moving object is followed. The game's runner answers the conditions "finish",
// "catch" / "catch:N", "rescue" / "rescue:N" and "screen" / "screen:win" / "screen:lose" (a
// finish screen is open).
//
// A "tap", "press" or "moveTo" target that is a UI object (one with a RectTransform) is aimed at
// the centre of its screen rect, the offset then in pixels: "press" a control, "hold", "release"
// holds it.
//
// "click" names a UI object (one with a RectTransform). The step waits until that object is
// active (at most "timeout" seconds, default 5), presses the centre of its screen rect, and
// releases there in the next frame: the UI raycast and pointer events decide what is hit, as for
// a finger. The track fails when the press reaches another control than the named one (or one
// of its ancestors).
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {

struct DemoStep {
  enum class Kind { Wait, Tap, Press, MoveTo, Hold, Release, WaitFor, Click };
  Kind StepKind = Kind::Wait;
  std::string Target;     // object path (Tap, Press, MoveTo, Click); empty Tap: the screen's centre
  std::string Condition;  // WaitFor
  float Seconds = 0;      // Wait, MoveTo, Hold; WaitFor, Click: the timeout
  Vector3 Offset;         // world offset from the target object
};

struct DemoTrack {
  std::string Name;
  int Scene = -1;  // build index the track plays
  std::string Expect;
  std::vector<DemoStep> Steps;

  // Reads a track file; on failure returns nothing and sets `error` to a message naming the
  // file and the step.
  static std::optional<DemoTrack> Load(const std::string& path, std::string* error);
  static std::optional<DemoTrack> Parse(const std::string& text, const std::string& fileName,
                                        std::string* error);
};

}  // namespace engine
