/*
 * Reads the game's settings from a JSON file and keeps the result for the whole process. Load does
 * the parsing and checking and touches no shared state. Current, File and SetFile share one
 * mutex-guarded cache holding an optional override path and the loaded settings. SetFile drops the
 * loaded settings, so the next Current reads from the new path.
 */
#include "platform/sdk/game_settings.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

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
};

SettingsCache& Cache() {
  static SettingsCache cache;
  return cache;
}

// The text under `key`; absent reads empty, any other type is an error and reads empty.
std::string ReadText(const nlohmann::json& root, const char* key, const std::string& file) {
  // A JSON null counts as absent, so it reads empty without an error, while a number such as 5 is
  // logged.
  const auto it = root.find(key);
  if (it == root.end() || it->is_null()) {
    return {};
  }
  if (!it->is_string()) {
    Log::Error(file + ": \"" + key + "\" must be a text");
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

GameSettings GameSettings::Load(const std::filesystem::path& file) {
  GameSettings settings;
  const std::string name = file.string();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Warning(name + ": game settings file not found; using empty settings");
    return settings;
  }
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json root;
  try {
    JsonLimits limits;
    limits.QuoteInput = false;  // the file holds the attribution token
    root = ParseJsonDocument(text.str(), name, limits);
  } catch (const JsonError& e) {
    // The exception text goes to the log, which is why QuoteInput is turned off before parsing.
    Log::Error(std::string(e.what()) + "; using empty settings");
    return settings;
  }
  if (!root.is_object()) {
    Log::Error(name + ": game settings must be one JSON object; using empty settings");
    return settings;
  }
  settings._privacyPolicyUrl = ReadText(root, kPrivacyUrlKey, name);
  std::string token = ReadText(root, kAppTokenKey, name);
  // An empty token is a valid way to leave attribution off, so it skips the check, which would
  // reject it for its length. A malformed token clears only itself; the privacy URL read above is
  // kept.
  if (!token.empty() && !IsValidAppToken(token)) {
    // The token itself stays out of the log.
    Log::Error(name + ": \"" + kAppTokenKey +
               "\" must be 12 lowercase letters and digits; the attribution SDK stays off");
    token.clear();
  }
  settings._attributionAppToken = std::move(token);
  return settings;
}

// Empty settings from a missing or broken file are cached too, so correcting the file has no
// effect until SetFile is called. The caller gets a copy, which a later SetFile cannot change.
GameSettings GameSettings::Current() {
  SettingsCache& cache = Cache();
  std::lock_guard lock(cache.Mutex);
  if (!cache.Loaded) {
    // Runs with the mutex held. The path is chosen here and not through File(), which would lock
    // the same non-recursive mutex again.
    cache.Loaded = Load(cache.Override.empty() ? DefaultFile() : cache.Override);
  }
  return *cache.Loaded;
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
