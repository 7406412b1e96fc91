#pragma once
// The game's sound in the browser: the OpenAL output on emscripten's OpenAL (Web Audio). The
// browser lets a page's AudioContext play only after a user gesture, so the output is held from
// the start and resumed inside the player's first touch, click or key press; it is held again
// while the tab is hidden. While held, the mix stands still and no effect starts.
#include <string>

#include "app/audio/openal_output.h"

namespace app {

class WebSound {
 public:
  explicit WebSound(engine::Audio& audio) : _output(audio) {}

  // Opens the output, held, and listens for the first gesture.
  void Start();
  // The player touched, clicked or pressed a key: the browser now lets the page play.
  void Touched();
  void SetHidden(bool hidden);
  // After each frame of `seconds`.
  void Pump(float seconds) { _output.Pump(seconds); }
  // "none" (no output), "held" (waiting for a gesture or hidden) or "playing".
  std::string State() const;

 private:
  void Update();

  OpenAlOutput _output;
  bool _touched = false;
  bool _hidden = false;
};

}  // namespace app
