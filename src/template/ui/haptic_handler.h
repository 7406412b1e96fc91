#pragma once
// Light haptic feedback that honours the player's "Haptic" switch (SettingsHandler::IsHaptic).
namespace framework {

class HapticHandler {
 public:
  // A light impact through the haptics package when the switch is on; nothing otherwise. No
  // plain-vibration fallback, no controller rumble, no host component, any controller (-1).
  static void SmallHaptic();
};

}  // namespace framework
