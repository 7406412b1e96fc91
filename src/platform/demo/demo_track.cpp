#include "platform/demo/demo_track.h"

#include <cmath>
#include <set>

#include "platform/core/file_reading.h"
#include "platform/core/json_document.h"

namespace engine {
namespace {
using json = nlohmann::json;

// Longest wait, hold, move or timeout a track may ask for: beyond it a typo, not a demo.
constexpr double kMaxSeconds = 3600;
// Limit on the size of each offset component, in either direction.
constexpr double kMaxOffset = 1e6;

// Returns false so that a check can report and leave in one statement. A null `error` just drops
// the message.
bool Fail(std::string* error, const std::string& message) {
  if (error) {
    *error = message;
  }
  return false;
}

// One row of the step grammar: the key that marks a step in the JSON, the kind it becomes, and the
// keys allowed next to it.
struct StepKind {
  const char* Key;
  DemoStep::Kind Kind;
  std::set<std::string> Others;  // the keys the step may hold beside its own
};

// A new kind needs a row here, a case in the switch of `ReadStep`, and one in the player's
// `QueueFrame`.
const StepKind kKinds[] = {
    {"wait", DemoStep::Kind::Wait, {}},
    {"tap", DemoStep::Kind::Tap, {"offset"}},
    {"press", DemoStep::Kind::Press, {"offset"}},
    {"moveTo", DemoStep::Kind::MoveTo, {"seconds", "offset"}},
    {"hold", DemoStep::Kind::Hold, {}},
    {"release", DemoStep::Kind::Release, {}},
    {"waitFor", DemoStep::Kind::WaitFor, {"timeout"}},
    {"click", DemoStep::Kind::Click, {"timeout"}},
};

bool ReadStep(const json& s, DemoStep& out, const std::string& at, std::string* error) {
  if (!s.is_object()) {
    return Fail(error, at + ": a step is an object");
  }
  const StepKind* kind = nullptr;
  // The scan goes on after a match, so a step holding both "tap" and "press" is refused rather
  // than read as whichever comes first in the table.
  for (const StepKind& k : kKinds) {
    if (s.contains(k.Key)) {
      if (kind) {
        return Fail(error, at +
                               ": a step is one of wait, tap, press, moveTo, hold, release, "
                               "waitFor or click, not both \"" +
                               kind->Key + "\" and \"" + k.Key + "\"");
      }
      kind = &k;
    }
  }
  if (!kind) {
    return Fail(error, at + ": unknown step (expected wait, tap, press, moveTo, hold, release, "
                            "waitFor or click)");
  }
  // Catches keys that belong to another kind: { "wait": 1, "timeout": 2 } fails on "timeout".
  for (auto it = s.begin(); it != s.end(); ++it) {
    if (it.key() != kind->Key && !kind->Others.count(it.key())) {
      return Fail(error,
                  at + ": \"" + it.key() + "\" has no meaning in a \"" + kind->Key + "\" step");
    }
  }
  // An absent key leaves `value` untouched, which is how the defaults set in the switch below
  // survive.
  auto number = [&](const char* key, float& value) {
    if (!s.contains(key)) {
      return true;
    }
    const json& v = s[key];
    // A value that is no number becomes -1 and so fails the same range test as a negative one.
    // Writing the test as a negated "in range" also refuses NaN.
    const double d = v.is_number() ? v.get<double>() : -1;
    if (!(d >= 0 && d <= kMaxSeconds)) {
      return Fail(error, at + ": \"" + key + "\" must be a number of seconds, 0 to " +
                             std::to_string(static_cast<int>(kMaxSeconds)) + ", found " +
                             ShortJson(v));
    }
    value = static_cast<float>(d);
    return true;
  };
  // Call it only with the step's own key, known to be present: indexing a const JSON object with a
  // missing key is undefined.
  auto text = [&](const char* key, std::string& value) {
    // Only a tap may name no object: it goes to the screen's centre.
    if (!s[key].is_string() ||
        (s[key].get<std::string>().empty() && kind->Key != std::string("tap"))) {
      return Fail(error, at + ": \"" + key + "\" must name an object");
    }
    value = s[key].get<std::string>();
    return true;
  };
  if (s.contains("offset")) {
    const json& o = s["offset"];
    bool ok = o.is_array() && o.size() == 3;
    // `ok` guards the loop, so an array of the wrong length is never indexed, and the reads below
    // see three checked numbers.
    for (std::size_t i = 0; ok && i < 3; ++i) {
      ok = o[i].is_number() && std::fabs(o[i].get<double>()) <= kMaxOffset;
    }
    if (!ok) {
      return Fail(error,
                  at + ": \"offset\" must be [x, y, z] of finite numbers, found " + ShortJson(o));
    }
    out.Offset = {o[0].get<float>(), o[1].get<float>(), o[2].get<float>()};
  }
  out.StepKind = kind->Kind;
  switch (kind->Kind) {
    case DemoStep::Kind::Wait:
      return number("wait", out.Seconds);
    case DemoStep::Kind::Tap:
      // A null tap is accepted and leaves `Target` empty, which the player aims at the screen's
      // centre, as it does for an empty string.
      return s["tap"].is_null() || text("tap", out.Target);
    case DemoStep::Kind::Press:
      return text("press", out.Target);
    case DemoStep::Kind::MoveTo:
      // Set before `number` runs, so it holds unless the step gives its own "seconds". The
      // timeouts of "waitFor" and "click" work the same way.
      out.Seconds = 0.5f;
      return text("moveTo", out.Target) && number("seconds", out.Seconds);
    case DemoStep::Kind::Hold:
      return number("hold", out.Seconds);
    case DemoStep::Kind::Release:
      // Only the JSON value true passes; false, 1 or "true" are refused.
      if (s["release"] != true) {
        return Fail(error, at + ": \"release\" is written true");
      }
      return true;
    case DemoStep::Kind::WaitFor:
      out.Seconds = 30;
      if (!s["waitFor"].is_string()) {
        return Fail(error, at + ": \"waitFor\" names a condition");
      }
      out.Condition = s["waitFor"].get<std::string>();
      return number("timeout", out.Seconds);
    case DemoStep::Kind::Click:
      out.Seconds = 5;
      return text("click", out.Target) && number("timeout", out.Seconds);
  }
  return false;
}

bool ReadTrack(const json& doc, const std::string& fileName, DemoTrack& track, std::string* error) {
  if (!doc.is_object() || !doc.contains("steps") || !doc["steps"].is_array()) {
    return Fail(error, fileName + ": a track holds its \"steps\"");
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() != "name" && it.key() != "scene" && it.key() != "expect" && it.key() != "steps") {
      return Fail(error, fileName + ": unknown key \"" + it.key() +
                             "\" (a track holds \"name\", \"scene\", \"expect\" and \"steps\")");
    }
  }
  for (const char* key : {"name", "expect"}) {
    if (doc.contains(key) && !doc[key].is_string()) {
      return Fail(error, fileName + ": \"" + key + "\" must be a text");
    }
  }
  track.Name = doc.value("name", fileName);
  track.Expect = doc.value("expect", "");
  if (doc.contains("scene")) {
    long long scene = 0;
    if (!JsonWholeNumber(doc["scene"], 0, 1 << 20, scene)) {
      return Fail(error,
                  fileName + ": \"scene\" is a build index, found " + ShortJson(doc["scene"]));
    }
    track.Scene = static_cast<int>(scene);
  }
  const json& steps = doc["steps"];
  track.Steps.reserve(steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    DemoStep step;
    if (!ReadStep(steps[i], step, fileName + ": steps[" + std::to_string(i) + "]", error)) {
      return false;
    }
    track.Steps.push_back(std::move(step));
  }
  return true;
}

}  // namespace

std::optional<DemoTrack> DemoTrack::Parse(const std::string& text, const std::string& fileName,
                                          std::string* error) {
  DemoTrack track;
  try {
    const json doc = ParseJsonDocument(text, fileName);
    if (!ReadTrack(doc, fileName, track, error)) {
      return std::nullopt;
    }
  } catch (const std::exception& e) {  // JsonError names the line and column already
    Fail(error, dynamic_cast<const JsonError*>(&e) ? std::string(e.what())
                                                   : fileName + ": cannot be read: " + e.what());
    return std::nullopt;
  }
  return track;
}

std::optional<DemoTrack> DemoTrack::Load(const std::string& path, std::string* error) {
  std::string text, message;
  switch (ReadWholeFile(path, kMaxDemoTrackBytes, text, message, path)) {
    case ReadResult::Missing:
      Fail(error, path + ": cannot be read: no such file");
      return std::nullopt;
    case ReadResult::Failed:
      Fail(error, message);
      return std::nullopt;
    case ReadResult::Read:
      break;
  }
  return Parse(text, path, error);
}

}  // namespace engine
