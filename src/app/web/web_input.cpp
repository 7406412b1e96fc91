/*
 * Turns browser touch, mouse and key events into queued engine input. Attach registers the free
 * callbacks with this object as user data, and they pass each event to OnTouch, OnMouse or OnKey.
 * Positions go through the canvas to screen coordinates before they are queued. _finger and
 * _mouseDown together say who holds the single pointer: a press is accepted only while neither is
 * set, so both are never set at once. The returned bool tells the browser whether its default
 * action is suppressed.
 */
#include "app/web/web_input.h"

#include <emscripten/html5.h>

#include "app/web/web_canvas.h"

namespace app {
namespace {

constexpr const char* kCanvas = "#canvas";
const char* const kWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;

EM_BOOL TouchCallback(int type, const EmscriptenTouchEvent* e, void* self) {
  return static_cast<WebInput*>(self)->OnTouch(type, e->numTouches, e);
}

EM_BOOL MouseCallback(int type, const EmscriptenMouseEvent* e, void* self) {
  return static_cast<WebInput*>(self)->OnMouse(type, e->button, static_cast<float>(e->clientX),
                                               static_cast<float>(e->clientY));
}

EM_BOOL KeyCallback(int type, const EmscriptenKeyboardEvent* e, void* self) {
  return static_cast<WebInput*>(self)->OnKey(type, e->code, e->repeat);
}

}  // namespace

WebInput::WebInput(engine::Input& input, const WebCanvas& canvas)
    : _input(input), _canvas(canvas) {}

WebInput::~WebInput() {
  // The call removes every handler set through Emscripten's HTML5 API, not just the ones from
  // Attach, so it is skipped if Attach never ran.
  if (_attached) {
    emscripten_html5_remove_all_event_listeners();
  }
}

void WebInput::Attach() {
  _attached = true;
  // The handlers keep the raw this pointer, so the object has to stay at its address while
  // attached. The true argument asks for the capture phase.
  emscripten_set_touchstart_callback(kCanvas, this, true, TouchCallback);
  emscripten_set_touchmove_callback(kCanvas, this, true, TouchCallback);
  emscripten_set_touchend_callback(kCanvas, this, true, TouchCallback);
  emscripten_set_touchcancel_callback(kCanvas, this, true, TouchCallback);
  emscripten_set_mousedown_callback(kCanvas, this, true, MouseCallback);
  // Moves and the release are followed outside the canvas too, so a drag never sticks.
  emscripten_set_mousemove_callback(kWindow, this, true, MouseCallback);
  emscripten_set_mouseup_callback(kWindow, this, true, MouseCallback);
  emscripten_set_keydown_callback(kWindow, this, true, KeyCallback);
  emscripten_set_keyup_callback(kWindow, this, true, KeyCallback);
}

void WebInput::Release() {
  // Safe to repeat: with nothing held, no up is queued. _last supplies the position because losing
  // focus carries none. Once the state is cleared, the late touchend or mouseup of the same press
  // matches nothing, so the engine gets one up per down.
  if (_finger >= 0 || _mouseDown) {
    _finger = -1;
    _mouseDown = false;
    _input.QueuePointerUp(_last);
  }
}

bool WebInput::OnTouch(int type, int count, const void* event) {
  const auto* e = static_cast<const EmscriptenTouchEvent*>(event);
  for (int i = 0; i < count; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The list also holds fingers that rest unchanged while another one caused the event.
    if (!t.isChanged) {
      continue;
    }
    const engine::Vector2 at =
        _canvas.CssToScreen(static_cast<float>(t.clientX), static_cast<float>(t.clientY));
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      // Only a touchstart can claim the pointer. If finger 5 holds it and 7 lands, 7 is ignored,
      // and it stays ignored after 5 lifts until it is put down again.
      if (_finger < 0 && !_mouseDown) {
        _finger = t.identifier;
        _last = at;
        _input.QueuePointerDown(at);
      }
    } else if (t.identifier == _finger) {
      _last = at;
      if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        _input.QueuePointerMove(at);
      } else {  // end or cancel
        _finger = -1;
        _input.QueuePointerUp(at);
      }
    }
  }
  return true;  // no scrolling, zooming or made-up mouse events
}

bool WebInput::OnMouse(int type, int button, float x, float y) {
  const engine::Vector2 at = _canvas.CssToScreen(x, y);
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      if (button == 0 && _finger < 0 && !_mouseDown) {
        _mouseDown = true;
        _last = at;
        _input.QueuePointerDown(at);
      }
      return true;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      // Moves are queued with no button held too, as hovering. While a finger holds the pointer
      // they are dropped, so _last stays the finger's position.
      if (_finger < 0) {
        _last = at;
        _input.QueuePointerMove(at);
      }
      return false;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      if (button == 0 && _mouseDown) {
        _mouseDown = false;
        _last = at;
        _input.QueuePointerUp(at);
      }
      return false;
    default:
      return false;
  }
}

bool WebInput::OnKey(int type, const char* code, bool repeat) {
  const engine::KeyCode key = ToKeyCode(code ? code : "");
  if (key == engine::KeyCode::None) {
    return false;  // the browser keeps its own keys (reload, devtools, ...)
  }
  // Auto-repeat queues nothing but still returns true below, so a held mapped key does not trigger
  // the browser's action either.
  if (!repeat) {
    type == EMSCRIPTEN_EVENT_KEYDOWN ? _input.QueueKeyDown(key) : _input.QueueKeyUp(key);
  }
  return true;
}

engine::KeyCode WebInput::ToKeyCode(std::string_view code) {
  using engine::KeyCode;
  // The size test comes first so that code[3] exists. The offset needs A to Z to be consecutive in
  // KeyCode: "KeyC" gives A + 2. Digits work the same way from Alpha0.
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code[3] - 'A'));
  }
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9') {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (code[5] - '0'));
  }
  struct Named {
    std::string_view Code;
    KeyCode Key;
  };
  static constexpr Named kNamed[] = {
      {"Space", KeyCode::Space},         {"Enter", KeyCode::Return},
      {"NumpadEnter", KeyCode::Return},  {"Escape", KeyCode::Escape},
      {"Backspace", KeyCode::Backspace}, {"Tab", KeyCode::Tab},
      {"ArrowLeft", KeyCode::Left},      {"ArrowRight", KeyCode::Right},
      {"ArrowUp", KeyCode::Up},          {"ArrowDown", KeyCode::Down},
      {"ShiftLeft", KeyCode::LeftShift}, {"ControlLeft", KeyCode::LeftControl},
  };
  // Names must match exactly, so "ShiftRight" falls through to None and stays with the browser.
  for (const Named& n : kNamed) {
    if (n.Code == code) {
      return n.Key;
    }
  }
  return KeyCode::None;
}

}  // namespace app
