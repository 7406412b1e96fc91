#pragma once
// Pointer events of the UI, and the faces a component takes on to receive them. A component
// implements any of the handler interfaces beside its Component base:
//
//   class PullButton : public engine::Component, public engine::IPointerDownHandler,
//                      public engine::IPointerUpHandler { ... };
//
// The event system (frame step 5) sends, for the primary pointer:
//   down   to the handlers of the first object with an active IPointerDownHandler on the path
//          from the topmost hit up through its ancestors
//   up     to the handlers of the object found the same way for IPointerUpHandler at the press,
//          wherever the release lands (so a held control always learns of the release)
//   click  to the IPointerClickHandler object found at the press, when the release finds that
//          same object under the pointer
// Handlers on inactive objects, disabled or destroyed components are skipped.
#include "platform/core/math.h"
#include "platform/ui/raycast_result.h"

namespace engine {

class EventSystem;

struct PointerEventData {
  PointerEventData() = default;
  // A record for that system's pointer. It keeps no reference to the system, so it may outlive
  // the scene safely.
  explicit PointerEventData(const EventSystem& /*eventSystem*/) {}

  int PointerId = -1;            // -1: the mouse or the primary pointer
  Vector2 Position;              // pixels, origin bottom-left, y up
  Vector2 PressPosition;         // where the current press began
  RaycastResult CurrentRaycast;  // the topmost hit for this event; may be invalid
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

}  // namespace engine
