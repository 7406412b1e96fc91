/*
 * Holds the start options of the attribution SDK and reports each change of them to SdkRecorder.
 * The constructor and both setters store the value first and then record the call, with enum
 * values turned into text by the ToString overloads. The getters record nothing. MaskToken is
 * public and static so that code recording the token elsewhere can mask it the same way.
 */
#include "platform/sdk/attribution_config.h"

#include "platform/sdk/sdk_recorder.h"

namespace engine {
namespace {

constexpr std::string_view kSdk = "Attribution";
constexpr std::size_t kShownTokenChars = 4;

}  // namespace

std::string_view ToString(AttributionEnvironment environment) {
  return environment == AttributionEnvironment::Production ? "production" : "sandbox";
}

std::string_view ToString(AttributionLogLevel level) {
  switch (level) {
    case AttributionLogLevel::Verbose:
      return "verbose";
    case AttributionLogLevel::Debug:
      return "debug";
    case AttributionLogLevel::Info:
      return "info";
    case AttributionLogLevel::Warn:
      return "warn";
    case AttributionLogLevel::Error:
      return "error";
    case AttributionLogLevel::Assert:
      return "assert";
    case AttributionLogLevel::Suppress:
      return "suppress";
  }
  // Reached only by a value outside the named enumerators, such as one cast from an integer.
  return "?";
}

AttributionConfig::AttributionConfig(std::string appToken, AttributionEnvironment environment,
                                     bool allowSuppressLogLevel)
    : _appToken(std::move(appToken)),
      _environment(environment),
      _allowSuppressLogLevel(allowSuppressLogLevel) {
  // Reads the members, not the parameters: appToken has been moved from by now, so masking it here
  // could record an empty token.
  SdkRecorder::Record(kSdk, "Config",
                      {SdkArgument::Text("appToken", MaskToken(_appToken)),
                       SdkArgument::Text("environment", ToString(_environment)),
                       SdkArgument::Bool("allowSuppressLogLevel", _allowSuppressLogLevel)});
}

void AttributionConfig::SetLogLevel(AttributionLogLevel level) {
  _logLevel = level;
  SdkRecorder::Record(kSdk, "SetLogLevel", {SdkArgument::Text("logLevel", ToString(level))});
}

void AttributionConfig::SetSendInBackground(bool sendInBackground) {
  _sendInBackground = sendInBackground;
  SdkRecorder::Record(kSdk, "SetSendInBackground",
                      {SdkArgument::Bool("sendInBackground", sendInBackground)});
}

// Keeps the length and shows the last four characters: for "a1b2c3d4e5f6" hidden is 12 - 4 = 8,
// giving "********e5f6". A token of four characters or fewer becomes all stars, and that early
// return also keeps the unsigned subtraction below from wrapping.
std::string AttributionConfig::MaskToken(std::string_view token) {
  if (token.size() <= kShownTokenChars) {
    return std::string(token.size(), '*');
  }
  const std::size_t hidden = token.size() - kShownTokenChars;
  return std::string(hidden, '*') + std::string(token.substr(hidden));
}

}  // namespace engine
