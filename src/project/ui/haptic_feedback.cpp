/*
 * Answers two bus signals, a catch and the end of a level, with the same small haptic; the
 * handlers ignore what the signal carries.
 */
#include "project/ui/haptic_feedback.h"

#include "platform/core/type_descriptor.h"
#include "template/signal/signal_bus.h"
#include "template/ui/haptic_handler.h"

namespace game {

void HapticFeedback::OnSyncStart() {
  // Without a bus nothing is subscribed, so neither handler is ever reached through it.
  if (!SignalBus) {
    return;
  }
  SignalBus->Sub(framework::Callback<OnAttachRope>(*this, &HapticFeedback::OnAttach));
  SignalBus->Sub(framework::Callback<framework::FinishLevelHandler::FinishSignal>(
      *this, &HapticFeedback::OnFinish));
}

void HapticFeedback::OnAttach(OnAttachRope /*signal*/) { framework::HapticHandler::SmallHaptic(); }

void HapticFeedback::OnFinish(framework::FinishLevelHandler::FinishSignal /*signal*/) {
  framework::HapticHandler::SmallHaptic();
}

void HapticFeedback::Describe(engine::TypeBuilder<HapticFeedback>& t) {
  t.Base<framework::InjectedMono>();
}

}  // namespace game
