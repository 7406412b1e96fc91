/*
 * Gates a light haptic impact on the stored switch, read anew on each call so that a change
 * applies at once.
 */
#include "template/ui/haptic_handler.h"

#include "platform/sdk/haptics_sdk.h"
#include "template/ui/settings_handler.h"

namespace framework {

void HapticHandler::SmallHaptic() {
  if (!SettingsHandler::IsHaptic()) {
    return;
  }
  engine::HapticsSdk::PlayImpact(engine::HapticImpact::Light, false, false, nullptr, -1);
}

}  // namespace framework
