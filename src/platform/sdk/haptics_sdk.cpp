/*
 * Records each haptic impact and then passes it to a vibration function, if one is installed. That
 * function lives in a single process-wide slot that SetDevice fills and PlayImpact reads, with no
 * lock around it.
 */
#include "platform/sdk/haptics_sdk.h"

#include "platform/core/component.h"
#include "platform/sdk/sdk_recorder.h"

namespace engine {
namespace {
std::function<void(HapticImpact)>& Device() {
  static std::function<void(HapticImpact)> device;
  return device;
}
}  // namespace

std::string_view ToString(HapticImpact impact) {
  switch (impact) {
    case HapticImpact::Light:
      return "light";
    case HapticImpact::Medium:
      return "medium";
    case HapticImpact::Heavy:
      return "heavy";
  }
  return "?";
}

void HapticsSdk::PlayImpact(HapticImpact impact, bool vibrateFallback, bool controllerRumble,
                            const Component* host, int controllerId) {
  // The host is used only for its type name during this call and is not kept; a null host is
  // recorded as "none".
  SdkRecorder::Record("Haptics", "PlayImpact",
                      {SdkArgument::Text("impact", ToString(impact)),
                       SdkArgument::Bool("vibrateFallback", vibrateFallback),
                       SdkArgument::Bool("controllerRumble", controllerRumble),
                       SdkArgument::Text("host", host ? host->TypeName() : "none"),
                       SdkArgument::Int("controllerId", controllerId)});
  // Calling an empty std::function throws std::bad_function_call, so the slot is tested first. The
  // device receives only the impact; the other arguments end in the recording.
  if (Device()) {
    Device()(impact);
  }
}

void HapticsSdk::SetDevice(std::function<void(HapticImpact)> device) {
  // Replaces the previous device; an empty function turns vibration off again.
  Device() = std::move(device);
}

}  // namespace engine
