#pragma once
// The attribution SDK's start configuration. Making one and each setter are SDK calls and are
// recorded; the app token appears in recordings masked down to its last four characters.
#include <string>
#include <string_view>

namespace engine {

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

std::string_view ToString(AttributionEnvironment environment);
std::string_view ToString(AttributionLogLevel level);

class AttributionConfig {
 public:
  AttributionConfig(std::string appToken, AttributionEnvironment environment,
                    bool allowSuppressLogLevel);

  void SetLogLevel(AttributionLogLevel level);
  void SetSendInBackground(bool sendInBackground);

  const std::string& AppToken() const { return _appToken; }
  AttributionEnvironment Environment() const { return _environment; }
  bool AllowSuppressLogLevel() const { return _allowSuppressLogLevel; }
  AttributionLogLevel LogLevel() const { return _logLevel; }
  bool SendInBackground() const { return _sendInBackground; }

  // "********3f9a": enough to tell tokens apart in a recording, not enough to reuse one.
  static std::string MaskToken(std::string_view token);

 private:
  std::string _appToken;
  AttributionEnvironment _environment;
  bool _allowSuppressLogLevel;
  AttributionLogLevel _logLevel = AttributionLogLevel::Info;
  bool _sendInBackground = false;
};

}  // namespace engine
