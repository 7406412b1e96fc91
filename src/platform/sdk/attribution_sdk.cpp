/*
 * Records the attribution component's awakening and the SDK's start, and remembers the
 * configuration of the latest start. Start copies the configuration into one process-wide
 * optional, which StartedConfig hands out as a copy and Reset empties. Calls already in
 * SdkRecorder are not touched by Reset.
 */
#include "platform/sdk/attribution_sdk.h"

#include "platform/sdk/sdk_recorder.h"

namespace engine {
namespace {

constexpr std::string_view kSdk = "Attribution";

std::optional<AttributionConfig>& Started() {
  static std::optional<AttributionConfig> config;
  return config;
}

}  // namespace

void AttributionComponent::Awake() {
  SdkRecorder::Record(kSdk, "ComponentAwake",
                      {SdkArgument::Text("object", GetSceneObject().Path())});
}

void AttributionSdk::Start(const AttributionConfig& config) {
  const std::string maskedToken = AttributionConfig::MaskToken(config.AppToken());
  SdkRecorder::Record(kSdk, "Start",
                      {SdkArgument::Text("appToken", maskedToken),
                       SdkArgument::Text("environment", ToString(config.Environment())),
                       SdkArgument::Bool("allowSuppressLogLevel", config.AllowSuppressLogLevel()),
                       SdkArgument::Text("logLevel", ToString(config.LogLevel())),
                       SdkArgument::Bool("sendInBackground", config.SendInBackground())});
  // Replaces the configuration of an earlier Start. As this is a copy, setters called later on the
  // caller's object do not show up in StartedConfig.
  Started() = config;
}

std::optional<AttributionConfig> AttributionSdk::StartedConfig() { return Started(); }

void AttributionSdk::Reset() { Started().reset(); }

}  // namespace engine
