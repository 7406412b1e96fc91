#include "platform/demo/demo_track.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {
namespace {
using json = nlohmann::json;

bool Fail(std::string* error, const std::string& message) {
  if (error) {
    *error = message;
  }
  return false;
}

bool ReadStep(const json& s, DemoStep& out, const std::string& at, std::string* error) {
  if (!s.is_object()) {
    return Fail(error, at + ": a step is an object");
  }
  auto number = [&](const char* key, float& value) {
    if (!s.contains(key)) {
      return true;
    }
    if (!s[key].is_number() || s[key].get<float>() < 0) {
      return Fail(error, at + ": \"" + key + "\" must be a number of seconds, 0 or more");
    }
    value = s[key].get<float>();
    return true;
  };
  auto text = [&](const char* key, std::string& value) {
    if (!s[key].is_string()) {
      return Fail(error, at + ": \"" + key + "\" must name an object");
    }
    value = s[key].get<std::string>();
    return true;
  };
  if (s.contains("offset")) {
    const json& o = s["offset"];
    if (!o.is_array() || o.size() != 3 || !o[0].is_number() || !o[1].is_number() ||
        !o[2].is_number()) {
      return Fail(error, at + ": \"offset\" must be [x, y, z]");
    }
    out.Offset = {o[0].get<float>(), o[1].get<float>(), o[2].get<float>()};
  }
  if (s.contains("wait")) {
    out.StepKind = DemoStep::Kind::Wait;
    return number("wait", out.Seconds);
  }
  if (s.contains("tap")) {
    out.StepKind = DemoStep::Kind::Tap;
    return s["tap"].is_null() || text("tap", out.Target);
  }
  if (s.contains("press")) {
    out.StepKind = DemoStep::Kind::Press;
    return text("press", out.Target);
  }
  if (s.contains("moveTo")) {
    out.StepKind = DemoStep::Kind::MoveTo;
    out.Seconds = 0.5f;
    return text("moveTo", out.Target) && number("seconds", out.Seconds);
  }
  if (s.contains("hold")) {
    out.StepKind = DemoStep::Kind::Hold;
    return number("hold", out.Seconds);
  }
  if (s.contains("release")) {
    out.StepKind = DemoStep::Kind::Release;
    return true;
  }
  if (s.contains("waitFor")) {
    out.StepKind = DemoStep::Kind::WaitFor;
    out.Seconds = 30;
    if (!s["waitFor"].is_string()) {
      return Fail(error, at + ": \"waitFor\" names a condition");
    }
    out.Condition = s["waitFor"].get<std::string>();
    return number("timeout", out.Seconds);
  }
  if (s.contains("click")) {
    out.StepKind = DemoStep::Kind::Click;
    out.Seconds = 5;
    return text("click", out.Target) && number("timeout", out.Seconds);
  }
  return Fail(error, at + ": unknown step (expected wait, tap, press, moveTo, hold, release, "
                          "waitFor or click)");
}
}  // namespace

std::optional<DemoTrack> DemoTrack::Parse(const std::string& text, const std::string& fileName,
                                          std::string* error) {
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    Fail(error, fileName + ": broken JSON at byte " + std::to_string(e.byte));
    return std::nullopt;
  }
  if (!doc.is_object() || !doc.contains("steps") || !doc["steps"].is_array()) {
    Fail(error, fileName + ": a track holds its \"steps\"");
    return std::nullopt;
  }
  DemoTrack track;
  track.Name = doc.value("name", fileName);
  track.Expect = doc.value("expect", "");
  if (doc.contains("scene")) {
    if (!doc["scene"].is_number_integer()) {
      Fail(error, fileName + ": \"scene\" is a build index");
      return std::nullopt;
    }
    track.Scene = doc["scene"].get<int>();
  }
  for (std::size_t i = 0; i < doc["steps"].size(); ++i) {
    DemoStep step;
    if (!ReadStep(doc["steps"][i], step, fileName + ": steps[" + std::to_string(i) + "]", error)) {
      return std::nullopt;
    }
    track.Steps.push_back(std::move(step));
  }
  return track;
}

std::optional<DemoTrack> DemoTrack::Load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Fail(error, path + ": cannot be read");
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), path, error);
}

}  // namespace engine
