#include "platform/core/input.h"

#include <vector>

namespace engine {

void Input::QueuePointerDown(Vector2 position) {
  _queue.push_back({EventKind::PointerDown, position, KeyCode::None});
}
void Input::QueuePointerMove(Vector2 position) {
  _queue.push_back({EventKind::PointerMove, position, KeyCode::None});
}
void Input::QueuePointerUp(Vector2 position) {
  _queue.push_back({EventKind::PointerUp, position, KeyCode::None});
}
void Input::QueueKeyDown(KeyCode key) { _queue.push_back({EventKind::KeyDown, {}, key}); }
void Input::QueueKeyUp(KeyCode key) { _queue.push_back({EventKind::KeyUp, {}, key}); }

void Input::BeginFrame() {
  _pointerDown = _pointerUp = false;
  _keyDown.fill(false);
  _keyUp.fill(false);
  for (const Event& e : _queue) {
    switch (e.Kind) {
      case EventKind::PointerDown:
        _pointerPosition = e.Position;
        // A repeated press while held still moves the pointer but raises no new down flag.
        if (!_pointerHeld) {
          _pointerDown = true;
          _pointerHeld = true;
        }
        break;
      case EventKind::PointerMove:
        _pointerPosition = e.Position;
        break;
      case EventKind::PointerUp:
        _pointerPosition = e.Position;
        // A tap queued whole between two frames leaves down and up both true and held false; a
        // release with no press before it raises nothing.
        if (_pointerHeld) {
          _pointerUp = true;
          _pointerHeld = false;
        }
        break;
      case EventKind::KeyDown:
        if (!_keyHeld[Index(e.Key)]) {
          _keyDown[Index(e.Key)] = true;
          _keyHeld[Index(e.Key)] = true;
        }
        break;
      case EventKind::KeyUp:
        if (_keyHeld[Index(e.Key)]) {
          _keyUp[Index(e.Key)] = true;
          _keyHeld[Index(e.Key)] = false;
        }
        break;
    }
  }
  _queue.clear();
}

void Input::OnSceneChanged() {
  // Keys stay: a key's release dropped here would leave it held for good.
  std::erase_if(_queue, [](const Event& e) {
    return e.Kind != EventKind::KeyDown && e.Kind != EventKind::KeyUp;
  });
  _pointerDown = _pointerUp = false;
  _pointerHeld = false;
}

}  // namespace engine
