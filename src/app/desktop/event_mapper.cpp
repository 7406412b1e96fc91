/*
 * Translates one SDL event at a time into queued pointer and key input, converting window or touch
 * positions to screen positions through the fit. The held-mouse flag and the active finger id
 * decide who owns the pointer: a press claims it only while the other is idle, and the owner's
 * release frees it. The fit must hold the current window size before an event is mapped.
 */
#include "app/desktop/event_mapper.h"

#include <SDL.h>

#include "app/desktop/key_map.h"

namespace app {

engine::Vector2 EventMapper::ToScreen(float windowX, float windowY) const {
  engine::ViewportFit::Point p = _fit.WindowToScreen(windowX, windowY);
  return {p.x, p.y};
}

bool EventMapper::Map(const SDL_Event& e, engine::Input& input) {
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
          _finger < 0) {
        _mouseDown = true;
        input.QueuePointerDown(
            ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      }
      break;
    case SDL_MOUSEMOTION:
      // Moves pass with no button held too; only a touch in progress mutes them.
      if (e.motion.which != SDL_TOUCH_MOUSEID && _finger < 0) {
        input.QueuePointerMove(
            ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      // Tied to _mouseDown so that a button released after its press was ignored, for example one
      // pressed during a touch, queues no pointer up without a matching down.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && _mouseDown) {
        _mouseDown = false;
        input.QueuePointerUp(
            ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      }
      break;
    case SDL_FINGERDOWN:
      if (_finger < 0 && !_mouseDown) {
        _finger = static_cast<long long>(e.tfinger.fingerId);
        auto p = _fit.TouchToScreen(e.tfinger.x, e.tfinger.y);
        input.QueuePointerDown({p.x, p.y});
      }
      break;
    case SDL_FINGERMOTION:
      if (static_cast<long long>(e.tfinger.fingerId) == _finger) {
        auto p = _fit.TouchToScreen(e.tfinger.x, e.tfinger.y);
        input.QueuePointerMove({p.x, p.y});
      }
      break;
    case SDL_FINGERUP:
      if (static_cast<long long>(e.tfinger.fingerId) == _finger) {
        _finger = -1;
        auto p = _fit.TouchToScreen(e.tfinger.x, e.tfinger.y);
        input.QueuePointerUp({p.x, p.y});
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (!e.key.repeat) {
        engine::KeyCode key = ToKeyCode(e.key.keysym.sym);
        if (key != engine::KeyCode::None) {
          e.type == SDL_KEYDOWN ? input.QueueKeyDown(key) : input.QueueKeyUp(key);
        }
      }
      break;
    default:
      break;
  }
  return true;
}

}  // namespace app
