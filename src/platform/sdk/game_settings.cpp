#include "platform/sdk/game_settings.h"

#include <cstdlib>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "platform/core/file_reading.h"
#include "platform/core/json_document.h"
#include "platform/core/log.h"

namespace engine {
namespace {

constexpr const char* kAppTokenKey = "attributionAppToken";
constexpr const char* kPrivacyUrlKey = "privacyPolicyUrl";
constexpr std::size_t kAppTokenLength = 12;

struct SettingsCache {
  std::mutex Mutex;
  std::filesystem::path Override;
  std::optional<GameSettings> Loaded;
  std::vector<std::string> Problems;  // of the loaded file
};

SettingsCache& Cache() {
  static SettingsCache cache;
  return cache;
}

// The text under `key`; absent reads empty, any other type is an error and reads empty.
std::string ReadText(const nlohmann::json& root, const char* key, const std::string& file,
                     std::vector<std::string>& problems) {
  const auto it = root.find(key);
  if (it == root.end() || it->is_null()) {
    return {};
  }
  if (!it->is_string()) {
    const std::string message = file + ": \"" + key + "\" must be a text";
    Log::Error(message);
    problems.push_back(message);
    return {};
  }
  return it->get<std::string>();
}

}  // namespace

// Accepts exactly 12 characters from a-z and 0-9: "a1b2c3d4e5f6" passes, "A1b2c3d4e5f6" fails on
// its first character. The ranges are spelled out so that the result does not depend on the
// process locale.
bool GameSettings::IsValidAppToken(std::string_view token) {
  if (token.size() != kAppTokenLength) {
    return false;
  }
  for (const char c : token) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) {
      return false;
    }
  }
  return true;
}

GameSettings GameSettings::Load(const std::filesystem::path& file,
                                std::vector<std::string>* problems) {
  GameSettings settings;
  const std::string name = file.string();
  auto problem = [&](const std::string& message) {
    Log::Error(message + "; using empty settings");
    if (problems) {
      problems->push_back(message);
    }
  };
  std::string text, readError;
  switch (ReadWholeFile(file, kMaxSmallFileBytes, text, readError, name)) {
    case ReadResult::Missing:
      Log::Warning(name + ": game settings file not found; using empty settings");
      return settings;
    case ReadResult::Failed:
      problem(readError);
      return settings;
    case ReadResult::Read:
      break;
  }
  nlohmann::json root;
  try {
    JsonLimits limits;
    limits.QuoteInput = false;  // the file holds the attribution token
    root = ParseJsonDocument(text, name, limits);
  } catch (const JsonError& e) {
    problem(e.what());
    return settings;
  }
  if (!root.is_object()) {
    problem(name + ": game settings must be one JSON object");
    return settings;
  }
  std::vector<std::string> ignored;
  std::vector<std::string>& found = problems ? *problems : ignored;
  settings._privacyPolicyUrl = ReadText(root, kPrivacyUrlKey, name, found);
  std::string token = ReadText(root, kAppTokenKey, name, found);
  if (!token.empty() && !IsValidAppToken(token)) {
    // The token itself stays out of the log.
    const std::string message = name + ": \"" + kAppTokenKey +
                                "\" must be 12 lowercase letters and digits; the attribution SDK "
                                "stays off";
    Log::Error(message);
    found.push_back(message);
    token.clear();
  }
  settings._attributionAppToken = std::move(token);
  return settings;
}

GameSettings GameSettings::Current() {
  SettingsCache& cache = Cache();
  std::lock_guard lock(cache.Mutex);
  if (!cache.Loaded) {
    cache.Problems.clear();
    cache.Loaded = Load(cache.Override.empty() ? DefaultFile() : cache.Override, &cache.Problems);
  }
  return *cache.Loaded;
}

std::vector<std::string> GameSettings::CurrentProblems() {
  Current();
  SettingsCache& cache = Cache();
  std::lock_guard lock(cache.Mutex);
  return cache.Problems;
}

std::filesystem::path GameSettings::File() {
  SettingsCache& cache = Cache();
  std::lock_guard lock(cache.Mutex);
  return cache.Override.empty() ? DefaultFile() : cache.Override;
}

void GameSettings::SetFile(std::filesystem::path file) {
  SettingsCache& cache = Cache();
  std::lock_guard lock(cache.Mutex);
  cache.Override = std::move(file);
  cache.Loaded.reset();
}

std::filesystem::path GameSettings::DefaultFile() {
  const char* levels = std::getenv("BUOYLINE_LEVELS_DIR");
  // A variable that is set but empty counts as unset; otherwise the path would begin at "configs"
  // instead of "levels/configs".
  const std::filesystem::path root = levels && *levels ? levels : "levels";
  return root / "configs" / "game_settings.json";
}

}  // namespace engine
