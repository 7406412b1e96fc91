/*
 * Leads both ends of a hold, pointer up and disabling, through Release, so the tint and the
 * listener are treated alike.
 */
#include "project/ui/pull_button.h"

#include "platform/core/type_descriptor.h"
#include "platform/ui/graphic.h"

namespace game {

void PullButton::OnPointerDown(const engine::PointerEventData& /*eventData*/) {
  _held = true;
  Tint(PressedTint);
  if (OnPressDown) {
    OnPressDown();
  }
}

void PullButton::OnPointerUp(const engine::PointerEventData& /*eventData*/) { Release(); }

void PullButton::OnDisable() {
  // Hiding an idle button must not send an OnPressUp.
  if (_held) {
    Release();
  }
}

void PullButton::Release() {
  // Cleared before the callback: if OnPressUp hides the button, OnDisable then finds no hold to
  // release again.
  _held = false;
  Tint(engine::Color::White());
  if (OnPressUp) {
    OnPressUp();
  }
}

void PullButton::Tint(engine::Color tint) {
  if (auto* graphic = GetComponent<engine::Graphic>()) {
    graphic->SetTint(tint);
  }
}

void PullButton::Describe(engine::TypeBuilder<PullButton>& t) {
  t.Base<engine::Component>();
  t.Field("PressedTint", &PullButton::PressedTint);
}

}  // namespace game
