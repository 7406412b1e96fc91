#include "project/ui/lose_reason.h"

#include "platform/core/type_descriptor.h"
#include "platform/ui/text.h"
#include "template/signal/signal_bus.h"

namespace game {

const char* LoseReason::TextFor(FinishCause cause) {
  switch (cause) {
    case FinishCause::Shark:
      return "The shark got there first!";
    case FinishCause::Tear:
      return "The rope snapped!";
    case FinishCause::Win:
      break;
  }
  return "";
}

void LoseReason::OnSyncStart() {
  if (engine::Text* text = GetComponent<engine::Text>()) {
    text->SetText("");
  }
  if (SignalBus) {
    SignalBus->Sub(framework::Callback<OnLevelFinished>(*this, &LoseReason::OnFinished));
  }
}

void LoseReason::OnFinished(OnLevelFinished signal) {
  if (_wasFinished) {
    return;
  }
  _wasFinished = true;
  if (engine::Text* text = GetComponent<engine::Text>()) {
    text->SetText(TextFor(signal.Cause));
  }
}

void LoseReason::Describe(engine::TypeBuilder<LoseReason>& t) { t.Base<framework::InjectedMono>(); }

}  // namespace game
