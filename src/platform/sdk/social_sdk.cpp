/*
 * Records social SDK calls and keeps one process-wide flag for whether Init has run. Init sets the
 * flag and reports back through its callback, while activation and events are recorded whatever
 * the flag says. Event parameters are flattened into one text argument by the two helpers.
 */
#include "platform/sdk/social_sdk.h"

#include <atomic>

#include "platform/sdk/sdk_recorder.h"

namespace engine {
namespace {

constexpr std::string_view kSdk = "Social";
std::atomic<bool> gInitialized{false};

std::string ParameterText(const SocialParameter& p) {
  if (const auto* number = std::get_if<std::int32_t>(&p.Value)) {
    return p.Key + ":" + std::to_string(*number);
  }
  // Quotes set text apart from numbers: the number 5 under key "n" reads n:5, the text "5" reads
  // n:"5".
  return p.Key + ":\"" + std::get<std::string>(p.Value) + "\"";
}

std::string ParametersText(const std::vector<SocialParameter>& parameters) {
  std::string text = "{";
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    text += (i > 0 ? ", " : "") + ParameterText(parameters[i]);
  }
  return text + "}";
}

}  // namespace

// The query is itself a recorded call, so each check adds an entry that tests comparing recordings
// must expect.
bool SocialSdk::IsInitialized() {
  const bool initialized = gInitialized.load();
  SdkRecorder::Record(kSdk, "IsInitialized", {SdkArgument::Bool("result", initialized)});
  return initialized;
}

void SocialSdk::Init(const SocialInitCallbacks& callbacks) {
  SdkRecorder::Record(kSdk, "Init",
                      {SdkArgument::Presence("onInitComplete", bool(callbacks.OnInitComplete)),
                       SdkArgument::Presence("onHideGame", bool(callbacks.OnHideGame)),
                       SdkArgument::Presence("onAuthResponse", bool(callbacks.OnAuthResponse))});
  // Set before the callback runs, so a callback that asks IsInitialized gets true. The Init entry
  // is already recorded by then, so calls made from the callback follow it. The other two
  // callbacks are recorded only as present or absent and are not kept.
  gInitialized = true;
  if (callbacks.OnInitComplete) {
    callbacks.OnInitComplete();
  }
}

void SocialSdk::ActivateApp() { SdkRecorder::Record(kSdk, "ActivateApp"); }

void SocialSdk::LogAppEvent(std::string_view eventName, float valueToSum,
                            const std::vector<SocialParameter>& parameters) {
  SdkRecorder::Record(
      kSdk, "LogAppEvent",
      {SdkArgument::Text("eventName", eventName), SdkArgument::Float("valueToSum", valueToSum),
       SdkArgument::Text("parameters", ParametersText(parameters))});
}

void SocialSdk::Reset() { gInitialized = false; }

}  // namespace engine
