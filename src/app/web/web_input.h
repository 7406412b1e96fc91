#pragma once
// The page's pointer and keys as the engine's input. The first finger on the canvas is the
// primary pointer, as the left mouse button is; further fingers are ignored until it lifts. The
// touch handlers take the browser's default action (scroll, zoom, the synthesised mouse events)
// away, so a touch is exactly one press. Keys come from the whole page by their physical code.
#include <string_view>

#include "platform/core/input.h"

namespace app {

class WebCanvas;

class WebInput {
 public:
  WebInput(engine::Input& input, const WebCanvas& canvas);
  ~WebInput();
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;

  // Installs the page's event handlers.
  void Attach();
  // Lifts a held pointer (the page lost focus or was hidden mid-drag).
  void Release();
  // A new scene: the mouse button or touch held so far is no longer the pointer (the engine let
  // it go already), so its release is not passed on and the next press is a new one.
  void LetGo() {
    _finger = -1;
    _mouseDown = false;
  }

  // KeyboardEvent.code ("KeyA", "Digit1", "Space", ...) to the engine's key, None if unmapped.
  static engine::KeyCode ToKeyCode(std::string_view code);

  // Event plumbing (public for the C callbacks only).
  bool OnTouch(int type, int count, const void* touches);
  bool OnMouse(int type, int button, float x, float y);
  bool OnKey(int type, const char* code, bool repeat);

 private:
  engine::Input& _input;
  const WebCanvas& _canvas;
  long _finger = -1;  // identifier of the touch that acts as the pointer, -1 when none
  bool _mouseDown = false;
  engine::Vector2 _last;
  bool _attached = false;
};

}  // namespace app
