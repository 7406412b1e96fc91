#pragma once
// One argument of a recorded SDK call: its parameter name and its value as text. Numbers are
// written in the "C" locale whatever the process locale, so recordings compare the same anywhere.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct SdkArgument {
  std::string Name;
  std::string Value;

  static SdkArgument Text(std::string_view name, std::string_view value);
  static SdkArgument Int(std::string_view name, std::int64_t value);
  // An absent value reads "none".
  static SdkArgument OptionalInt(std::string_view name, std::optional<std::int32_t> value);
  static SdkArgument Bool(std::string_view name, bool value);
  // Shortest digits that read back as the same float: 1 -> "1", 1.5 -> "1.5".
  static SdkArgument Float(std::string_view name, float value);
  // A callback or object the caller may leave out: "set" or "none".
  static SdkArgument Presence(std::string_view name, bool present);

  friend bool operator==(const SdkArgument&, const SdkArgument&) = default;
};

}  // namespace engine
