/*
 * Turns pointer events into a pressed state, a tint and the OnClick event. Handlers change
 * _pressed and then call ApplyTint, which also runs each LateUpdate, so fields written directly
 * show up without a setter call.
 */
#include "platform/ui/button.h"

#include "platform/core/type_descriptor.h"

namespace engine {

void Button::Describe(TypeBuilder<Button>& t) {
  t.Base<Component>();
  t.Field("Interactable", &Button::Interactable);
  t.Field("OnClick", &Button::OnClick);
  t.Field("TargetGraphic", &Button::TargetGraphic);
  t.Field("NormalColor", &Button::NormalColor);
  t.Field("PressedColor", &Button::PressedColor);
  t.Field("DisabledColor", &Button::DisabledColor);
  t.Operation("SetInteractable", &Button::SetInteractable);
}

void Button::Awake() { ApplyTint(); }

void Button::SetInteractable(bool interactable) {
  Interactable = interactable;
  if (!Interactable) {
    _pressed = false;
  }
  ApplyTint();
}

void Button::OnPointerDown(const PointerEventData& /*eventData*/) {
  _pressed = Interactable;
  ApplyTint();
}

void Button::OnPointerUp(const PointerEventData& /*eventData*/) {
  _pressed = false;
  ApplyTint();
}

void Button::OnPointerClick(const PointerEventData& /*eventData*/) {
  // Checked again at click time, because the button may have become non-interactable between press
  // and release.
  if (Interactable && IsActiveAndEnabled()) {
    OnClick.Invoke();
  }
}

void Button::OnDisable() {
  // A disabled component receives no pointer-up, so a held button would otherwise still look
  // pressed when enabled again.
  _pressed = false;
  ApplyTint();
}

void Button::ApplyTint() {
  // Looked up each time: the graphic may be added after the button.
  Graphic* graphic = TargetGraphic ? TargetGraphic.Get() : GetComponent<Graphic>();
  if (graphic) {
    // Disabled wins over pressed, whatever _pressed holds.
    graphic->SetTint(!Interactable ? DisabledColor : (_pressed ? PressedColor : NormalColor));
  }
}

}  // namespace engine
