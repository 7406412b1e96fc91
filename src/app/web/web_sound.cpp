#include "app/web/web_sound.h"

#include <emscripten/html5.h>

namespace app {
namespace {

// Runs inside the gesture's own event handler, which is what the browser asks for (a touch
// counts as a gesture at its end, a click at its press).
template <class Event>
EM_BOOL OnGesture(int /*type*/, const Event* /*event*/, void* self) {
  static_cast<WebSound*>(self)->Touched();
  return EM_FALSE;  // the game's own input still gets the event
}

}  // namespace

void WebSound::Start() {
  _output.Open();
  Update();
  const char* document = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
  emscripten_set_touchstart_callback(document, this, true, OnGesture<EmscriptenTouchEvent>);
  emscripten_set_touchend_callback(document, this, true, OnGesture<EmscriptenTouchEvent>);
  emscripten_set_mousedown_callback(document, this, true, OnGesture<EmscriptenMouseEvent>);
  emscripten_set_keydown_callback(document, this, true, OnGesture<EmscriptenKeyboardEvent>);
}

void WebSound::Touched() {
  _touched = true;
  Update();
}

void WebSound::SetHidden(bool hidden) {
  _hidden = hidden;
  Update();
}

void WebSound::Update() { _output.SetPaused(_hidden || !_touched); }

std::string WebSound::State() const {
  return !_output.IsOpen() ? "none" : _output.Paused() ? "held" : "playing";
}

}  // namespace app
