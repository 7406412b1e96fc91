#pragma once
// Reading scene, prefab and asset files, and the errors of a load. Every error is one LoadError
// whose message already names the file and the place ("file: Object/Path: Component.field: ...").
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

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
// The whole file; `shown` is the name messages use.
std::string ReadText(const std::filesystem::path& path, const std::string& shown);

const char* KindName(const json& v);
float Number(const json& v, const Place& at);
Vector3 ReadVector3(const json& v, const Place& at);

}  // namespace engine::scene_io
