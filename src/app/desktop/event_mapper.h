#pragma once
// SDL's events to the engine's input: the mouse and the first finger drive the primary pointer
// (one at a time: a touch while the mouse is held, or a second finger, is ignored); mouse
// events that SDL makes up from touches are dropped so that one touch is one press; keys
// without repeats. Kept apart from the window so the mapping can be tested without a display.
#include "platform/core/input.h"
#include "platform/render/viewport_fit.h"

union SDL_Event;

namespace app {

class EventMapper {
 public:
  // The layout and the window's size in window coordinates; the window keeps it current.
  engine::ViewportFit& Fit() { return _fit; }
  const engine::ViewportFit& Fit() const { return _fit; }

  // Queues what `event` means for the pointer and the keys. False for a request to quit.
  bool Map(const SDL_Event& event, engine::Input& input);
  // A new scene: the mouse button or finger down so far is no longer the pointer, so its
  // release is not mapped (the engine let it go already) and the next press is a new one.
  void LetGo() {
    _mouseDown = false;
    _finger = -1;
  }

 private:
  engine::Vector2 ToScreen(float windowX, float windowY) const;

  engine::ViewportFit _fit;
  bool _mouseDown = false;
  long long _finger = -1;  // the touch that acts as the pointer, -1 when none
};

}  // namespace app
