#include "platform/scene_io/scene_reading.h"

#include <cmath>

namespace engine::scene_io {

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
    JsonLimits limits;
    limits.MaxDepth = kMaxJsonDepth;
    limits.RefuseReservedKeys = true;
    return ParseJsonDocument(text, file, limits);
  } catch (const JsonError& e) {
    throw LoadError(e.what());
  }
}

std::string ReadText(const std::filesystem::path& path, const std::string& shown,
                     std::size_t limit) {
  std::string text, error;
  switch (ReadWholeFile(path, limit, text, error, shown)) {
    case ReadResult::Missing:
      throw LoadError(shown + ": cannot be read: no such file");
    case ReadResult::Failed:
      throw LoadError(error);
    case ReadResult::Read:
      break;
  }
  return text;
}

const char* KindName(const json& v) { return v.type_name(); }

double FiniteNumber(const json& v, const Place& at) {
  if (!v.is_number()) {
    at.Fail(std::string("expected a number, found ") + KindName(v));
  }
  const double d = v.get<double>();
  // The limit applies both ways: 1e6 and -1e6 pass, -2e6 fails. It also keeps the cast in Number
  // within the range of float.
  if (!std::isfinite(d) || std::fabs(d) > kMaxMagnitude) {
    at.Fail("the number " + ShortJson(v) + " is out of range (at most " + ShortJson(kMaxMagnitude) +
            " either way)");
  }
  return d;
}

float Number(const json& v, const Place& at) { return static_cast<float>(FiniteNumber(v, at)); }

Vector3 ReadVector3(const json& v, const Place& at) {
  if (!v.is_array() || v.size() != 3) {
    at.Fail("expected [x, y, z]");
  }
  return {Number(v[0], at), Number(v[1], at), Number(v[2], at)};
}

}  // namespace engine::scene_io
