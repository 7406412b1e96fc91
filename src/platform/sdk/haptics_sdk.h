#pragma once
// The haptics package, as a recording layer: one impact per call. Main thread only.
#include <functional>
#include <string_view>

namespace engine {

class Component;

enum class HapticImpact { Light, Medium, Heavy };

std::string_view ToString(HapticImpact impact);

class HapticsSdk {
 public:
  // `host` (may be null) is the component whose routines would time a pattern;
  // controllerId -1 means any controller.
  static void PlayImpact(HapticImpact impact, bool vibrateFallback, bool controllerRumble,
                         const Component* host, int controllerId);
  // The device's own vibration, where the front end has one (the browser's); every impact is
  // also handed to it. None by default (desktop, headless).
  static void SetDevice(std::function<void(HapticImpact)> device);
};

}  // namespace engine
