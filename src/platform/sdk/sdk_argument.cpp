/*
 * Builds the name and text pairs that make up a recorded SDK call. Each factory copies its name
 * and value into owned strings, so the views passed in need to live only for the call. Float
 * relies on two stream helpers that write and read in the classic locale.
 */
#include "platform/sdk/sdk_argument.h"

#include <iomanip>
#include <locale>
#include <sstream>

namespace engine {
namespace {

std::string ClassicText(float value, int precision) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << std::setprecision(precision) << value;
  return out.str();
}

bool ReadsBackAs(const std::string& text, float value) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  float back = 0;
  in >> back;
  return back == value;
}

}  // namespace

SdkArgument SdkArgument::Text(std::string_view name, std::string_view value) {
  return {std::string(name), std::string(value)};
}

SdkArgument SdkArgument::Int(std::string_view name, std::int64_t value) {
  return {std::string(name), std::to_string(value)};
}

SdkArgument SdkArgument::OptionalInt(std::string_view name, std::optional<std::int32_t> value) {
  return {std::string(name), value ? std::to_string(*value) : "none"};
}

SdkArgument SdkArgument::Bool(std::string_view name, bool value) {
  return {std::string(name), value ? "true" : "false"};
}

SdkArgument SdkArgument::Float(std::string_view name, float value) {
  std::string text;
  // Tries one significant digit first and adds more until the text reads back equal. 1.5 gives "2"
  // at precision 1, which differs, then "1.5" at precision 2. Nine digits are enough for every
  // finite float; NaN never compares equal, so it runs through all nine rounds and keeps the last
  // text.
  for (int precision = 1; precision <= 9; ++precision) {
    text = ClassicText(value, precision);
    if (ReadsBackAs(text, value)) {
      break;
    }
  }
  return {std::string(name), text};
}

SdkArgument SdkArgument::Presence(std::string_view name, bool present) {
  return {std::string(name), present ? "set" : "none"};
}

}  // namespace engine
