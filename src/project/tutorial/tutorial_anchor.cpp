/*
 * Moves this object onto the current target at start, at each catch and in every Update, so it
 * also tracks a target that moves. A catch advances the index before the copy, so the new place
 * applies at once.
 */
#include "project/tutorial/tutorial_anchor.h"

#include "platform/core/type_descriptor.h"
#include "template/signal/signal_bus.h"

namespace game {

void TutorialAnchor::OnSyncStart() {
  if (SignalBus) {
    SignalBus->Sub(framework::Callback<OnAttachRope>(*this, &TutorialAnchor::OnAttach));
  }
  Follow();
}

void TutorialAnchor::OnAttach(OnAttachRope /*signal*/) {
  // Adding on the left keeps an empty list harmless: 0 + 1 < 0 is false, while size() - 1 would
  // wrap around.
  if (_targetIndex + 1 < _targets.size()) {
    ++_targetIndex;
  }
  Follow();
}

void TutorialAnchor::Follow() {
  if (_targetIndex < _targets.size() && _targets[_targetIndex]) {
    GetTransform().SetPosition(_targets[_targetIndex]->Position());
  }
}

void TutorialAnchor::Describe(engine::TypeBuilder<TutorialAnchor>& t) {
  t.Base<framework::InjectedMono>();
  t.Field("_targets", &TutorialAnchor::_targets);
}

}  // namespace game
