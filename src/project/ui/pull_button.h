#pragma once
// The on-screen pull button: turns the UI's pointer-down and pointer-up into two callbacks
// (assigned, not added to; a later assignment replaces the earlier listener). The up event
// reaches the button wherever the release lands, so a hold always ends. While held, the
// graphic on its object is tinted PressedTint. A button hidden while held (its overlay goes
// away) ends the hold as a release would: the event system no longer reaches it.
#include <functional>

#include "platform/core/component.h"
#include "platform/core/type_descriptor_fwd.h"
#include "platform/ui/pointer_events.h"

namespace game {

class PullButton : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler {
 public:
  std::function<void()> OnPressDown;
  std::function<void()> OnPressUp;
  engine::Color PressedTint{0.75f, 0.75f, 0.75f, 1.0f};

  void OnPointerDown(const engine::PointerEventData& eventData) override;
  void OnPointerUp(const engine::PointerEventData& eventData) override;

  bool IsHeld() const { return _held; }

  static void Describe(engine::TypeBuilder<PullButton>& t);

 protected:
  void OnDisable() override;

 private:
  void Release();
  void Tint(engine::Color tint);

  bool _held = false;
};

}  // namespace game
