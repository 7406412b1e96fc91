#pragma once
// The game's settings that do not belong in code, read from a JSON file:
//   {"attributionAppToken": "a1b2c3d4e5f6", "privacyPolicyUrl": "https://..."}
// A missing file gives empty settings with a warning; a file that cannot be parsed, a value of
// the wrong type, or an app token that is not 12 lowercase letters and digits is logged as an
// error and that value reads empty. An empty app token means the attribution SDK is not started.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameSettings {
 public:
  GameSettings() = default;

  const std::string& AttributionAppToken() const { return _attributionAppToken; }  // may be empty
  const std::string& PrivacyPolicyUrl() const { return _privacyPolicyUrl; }        // may be empty

  // Reads `file` (a regular file of at most 1 MB). Each problem is logged and, when `problems`
  // is given, added to it (a missing file is not a problem: the settings are optional).
  static GameSettings Load(const std::filesystem::path& file,
                           std::vector<std::string>* problems = nullptr);

  // The settings of File(), read once on first use and kept until SetFile.
  static GameSettings Current();
  // What was wrong with the file Current() read (read now if it was not yet).
  static std::vector<std::string> CurrentProblems();
  static std::filesystem::path File();
  // Reads settings from `file` from now on (tests, tools); an empty path restores the default.
  static void SetFile(std::filesystem::path file);
  // $BUOYLINE_LEVELS_DIR/configs/game_settings.json, else levels/configs/game_settings.json
  // under the working folder.
  static std::filesystem::path DefaultFile();

  static bool IsValidAppToken(std::string_view token);

 private:
  std::string _attributionAppToken;
  std::string _privacyPolicyUrl;
};

}  // namespace engine
