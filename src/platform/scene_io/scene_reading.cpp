#include "platform/scene_io/scene_reading.h"

#include <fstream>
#include <sstream>

namespace engine::scene_io {
namespace {

std::string LineColumn(const std::string& text, std::size_t byte) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::string Place::Text() const {
  std::string s = File + ": " + (ObjectPath.empty() ? std::string("(scene)") : ObjectPath);
  if (!Field.empty()) {
    s += ": " + Field;
  }
  return s;
}

void Place::Fail(const std::string& message) const { throw LoadError(Text() + ": " + message); }

json Parse(const std::string& text, const std::string& file) {
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    std::string what = e.what();
    if (auto colon = what.rfind(": "); colon != std::string::npos) {
      what = what.substr(colon + 2);
    }
    throw LoadError(file + ": " + LineColumn(text, e.byte) + ": broken JSON: " + what);
  }
}

std::string ReadText(const std::filesystem::path& path, const std::string& shown) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw LoadError(shown + ": cannot be read");
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

const char* KindName(const json& v) { return v.type_name(); }

float Number(const json& v, const Place& at) {
  if (!v.is_number()) {
    at.Fail(std::string("expected a number, found ") + KindName(v));
  }
  return v.get<float>();
}

Vector3 ReadVector3(const json& v, const Place& at) {
  if (!v.is_array() || v.size() != 3) {
    at.Fail("expected [x, y, z]");
  }
  return {Number(v[0], at), Number(v[1], at), Number(v[2], at)};
}

}  // namespace engine::scene_io
