#pragma once
// Reading scene, prefab and asset files, and the errors of a load. Every error is one LoadError
// whose message already names the file and the place ("file: Object/Path: Component.field: ...").
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/core/file_reading.h"
#include "platform/core/json_document.h"
#include "platform/core/math.h"

namespace engine::scene_io {

using json = nlohmann::json;

// Carries one message that already names its place.
struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Where a value sits, for messages: "file: Object/Path: Component.field".
struct Place {
  std::string File;
  std::string ObjectPath;
  std::string Field;
  std::string Text() const;
  [[noreturn]] void Fail(const std::string& message) const;
};

// The document in `text`; throws LoadError naming `file`, the line and the column.
json Parse(const std::string& text, const std::string& file);
// The whole file, a regular one of at most `limit` bytes; `shown` is the name messages use.
std::string ReadText(const std::filesystem::path& path, const std::string& shown,
                     std::size_t limit = kMaxSceneFileBytes);

// Limits of what a file may hold: nesting of JSON values, prefabs inside prefabs, objects inside
// objects, the length of a name, and the size of any number read into a float (a level is far
// smaller; a position of 3e38 or a mass of 1e300 only makes the level unplayable).
constexpr int kMaxJsonDepth = 64;
constexpr int kMaxPrefabDepth = 16;
constexpr int kMaxObjectDepth = 48;
constexpr double kMaxMagnitude = 1e6;
// An object's name, in bytes: paths and messages repeat it.
constexpr std::size_t kMaxNameLength = 256;

const char* KindName(const json& v);
// A finite number within kMaxMagnitude, or the error "out of range".
double FiniteNumber(const json& v, const Place& at);
float Number(const json& v, const Place& at);
Vector3 ReadVector3(const json& v, const Place& at);

}  // namespace engine::scene_io
