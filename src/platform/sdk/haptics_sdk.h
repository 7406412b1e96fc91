#pragma once
// The haptics package, as a recording layer: one impact per call. Main thread only.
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
};

}  // namespace engine
