#pragma once
// A clickable control: a click (press and release on it) invokes OnClick while it is
// interactable. Its look: the target graphic (the Graphic on its own object when none is set) is
// tinted NormalColor, PressedColor while held, DisabledColor while not interactable.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/type_descriptor_fwd.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"

namespace engine {

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
 public:
  bool Interactable = true;
  Event OnClick;               // scene bindings, then code listeners
  Ref<Graphic> TargetGraphic;  // may be empty
  Color NormalColor = Color::White();
  Color PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool IsPressed() const { return _pressed; }
  void SetInteractable(bool interactable);

  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;
  void OnPointerClick(const PointerEventData& eventData) override;

  static void Describe(TypeBuilder<Button>& t);

 protected:
  void Awake() override;
  void LateUpdate() override { ApplyTint(); }
  void OnDisable() override;

 private:
  void ApplyTint();

  bool _pressed = false;
};

}  // namespace engine
