#pragma once
// Pointer and key input for one frame. The front-end (window, demo player, test) queues raw
// events at any time; the frame loop latches them at the frame's start. The primary pointer is
// the left mouse button or the first touch alike. A press and a release can both land in one
// frame. Positions are in pixels, origin at the bottom-left of the screen, y up.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace engine {

enum class KeyCode : std::uint8_t {
  None,
  Space,
  Return,
  Escape,
  Backspace,
  Tab,
  Left,
  Right,
  Up,
  Down,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  LeftShift,
  LeftControl,
  Count
};

class Input {
 public:
  // --- front-end side ---
  void QueuePointerDown(Vector2 position);
  void QueuePointerMove(Vector2 position);
  void QueuePointerUp(Vector2 position);
  void QueueKeyDown(KeyCode key);
  void QueueKeyUp(KeyCode key);

  // --- game side (this frame) ---
  bool GetPointerDown() const { return _pointerDown; }
  bool GetPointer() const { return _pointerHeld; }  // held down at the end of the latch
  bool GetPointerUp() const { return _pointerUp; }
  Vector3 PointerPosition() const { return {_pointerPosition.x, _pointerPosition.y, 0}; }
  // Mouse-style aliases; only button 0 (the primary pointer) exists.
  bool GetMouseButtonDown(int button) const { return button == 0 && _pointerDown; }
  bool GetMouseButton(int button) const { return button == 0 && _pointerHeld; }
  bool GetMouseButtonUp(int button) const { return button == 0 && _pointerUp; }
  Vector3 MousePosition() const { return PointerPosition(); }
  // 1 while the primary pointer is down (or went down or up this frame), else 0.
  int TouchCount() const { return (_pointerHeld || _pointerDown || _pointerUp) ? 1 : 0; }

  bool GetKey(KeyCode key) const { return _keyHeld[Index(key)]; }
  bool GetKeyDown(KeyCode key) const { return _keyDown[Index(key)]; }
  bool GetKeyUp(KeyCode key) const { return _keyUp[Index(key)]; }

  // Called by the frame loop.
  void BeginFrame();
  // Called when a scene replaces the last one: a press that began there never reaches the new
  // scene. Pointer events still queued are dropped, and a pointer held down is let go without a
  // release (its release, when it comes, is no event), so a finger on "Next" cannot tap the next
  // level's start menu.
  void OnSceneChanged();

 private:
  enum class EventKind : std::uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
  struct Event {
    EventKind Kind;
    Vector2 Position;
    KeyCode Key;
  };
  static std::size_t Index(KeyCode k) { return static_cast<std::size_t>(k); }

  std::vector<Event> _queue;
  bool _pointerDown = false, _pointerUp = false, _pointerHeld = false;
  Vector2 _pointerPosition;
  static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
  std::array<bool, kKeys> _keyHeld{}, _keyDown{}, _keyUp{};
};

}  // namespace engine
