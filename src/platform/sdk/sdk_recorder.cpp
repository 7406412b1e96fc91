/*
 * Collects SDK calls from the whole process and writes them out as they arrive. Record builds the
 * call, then under one mutex writes it to the line output and the JSON file, where set, and stores
 * it in a bounded queue. The readers copy from that queue under the same mutex, so their results
 * stay valid after later calls or a Clear. Line and JsonLine format a call without touching the
 * shared state.
 */
#include "platform/sdk/sdk_recorder.h"

#include <deque>
#include <mutex>

#include "platform/core/log.h"

namespace engine {
namespace {

struct RecorderState {
  std::mutex Mutex;
  std::deque<SdkCall> Calls;  // the newest SdkRecorder::Capacity calls
  std::FILE* LineOutput = nullptr;
  std::FILE* JsonFile = nullptr;

  // Closes the JSON file at program end. LineOutput is left alone because the stream belongs to
  // the caller.
  ~RecorderState() {
    if (JsonFile) {
      std::fclose(JsonFile);
    }
  }
};

RecorderState& State() {
  static RecorderState state;
  return state;
}

void AppendJsonString(std::string& out, std::string_view text) {
  static const char* const kHex = "0123456789abcdef";
  out += '"';
  for (const char ch : text) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the c < 0x20 test
    // below; the unsigned copy prevents that and gives the table valid indexes.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else {
          out += ch;  // UTF-8 passes through as it is
        }
    }
  }
  out += '"';
}

void WriteLine(std::FILE* out, const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), out);
  std::fputc('\n', out);
  std::fflush(out);  // a runner that dies still leaves every call it made
}

}  // namespace

std::string SdkCall::Line() const {
  std::string line = Sdk + "." + Name + "(";
  for (std::size_t i = 0; i < Arguments.size(); ++i) {
    if (i > 0) {
      line += ", ";
    }
    // Values go in unquoted and unescaped, so this form is for reading and prefix matching;
    // JsonLine is the one to parse.
    line += Arguments[i].Name + "=" + Arguments[i].Value;
  }
  return line + ")";
}

std::string SdkCall::JsonLine() const {
  std::string json = "{\"sdk\":";
  AppendJsonString(json, Sdk);
  json += ",\"call\":";
  AppendJsonString(json, Name);
  json += ",\"args\":{";
  for (std::size_t i = 0; i < Arguments.size(); ++i) {
    if (i > 0) {
      json += ',';
    }
    AppendJsonString(json, Arguments[i].Name);
    json += ':';
    // Values are JSON strings even for numbers and flags, because SdkArgument holds only text.
    AppendJsonString(json, Arguments[i].Value);
  }
  return json + "}}";
}

void SdkRecorder::Record(std::string_view sdk, std::string_view name,
                         std::vector<SdkArgument> arguments) {
  SdkCall call{std::string(sdk), std::string(name), std::move(arguments)};
  RecorderState& s = State();
  // Held across writing and storing, so the outputs and the queue show calls from several threads
  // in the same order.
  std::lock_guard lock(s.Mutex);
  if (s.LineOutput) {
    WriteLine(s.LineOutput, call.Line());
  }
  if (s.JsonFile) {
    WriteLine(s.JsonFile, call.JsonLine());
  }
  // Moves the call away, so it has to come after both writes. One call is added at a time, so a
  // single pop brings the queue back to Capacity.
  s.Calls.push_back(std::move(call));
  if (s.Calls.size() > Capacity) {
    s.Calls.pop_front();  // a long run keeps its memory flat; the files above hold every call
  }
}

std::vector<SdkCall> SdkRecorder::Calls() {
  RecorderState& s = State();
  std::lock_guard lock(s.Mutex);
  return {s.Calls.begin(), s.Calls.end()};
}

std::vector<SdkCall> SdkRecorder::CallsOf(std::string_view sdk) {
  RecorderState& s = State();
  std::lock_guard lock(s.Mutex);
  std::vector<SdkCall> out;
  for (const SdkCall& call : s.Calls) {
    if (call.Sdk == sdk) {
      out.push_back(call);
    }
  }
  return out;
}

std::vector<std::string> SdkRecorder::Lines() {
  std::vector<std::string> lines;
  // Calls() takes the lock and returns a copy. Locking here as well would lock the non-recursive
  // mutex twice.
  for (const SdkCall& call : Calls()) {
    lines.push_back(call.Line());
  }
  return lines;
}

std::size_t SdkRecorder::Count(std::string_view linePrefix) {
  std::size_t count = 0;
  for (const std::string& line : Lines()) {
    // compare stops at the end of the line, so a line shorter than the prefix does not match. An
    // empty prefix counts every stored call.
    count += line.compare(0, linePrefix.size(), linePrefix) == 0 ? 1 : 0;
  }
  return count;
}

// Empties only the queue; the line output and JSON file stay in place and keep what they have.
void SdkRecorder::Clear() {
  RecorderState& s = State();
  std::lock_guard lock(s.Mutex);
  s.Calls.clear();
}

void SdkRecorder::SetLineOutput(std::FILE* out) {
  RecorderState& s = State();
  std::lock_guard lock(s.Mutex);
  s.LineOutput = out;
}

bool SdkRecorder::SetJsonLinesFile(const std::filesystem::path& file) {
  RecorderState& s = State();
  std::lock_guard lock(s.Mutex);
  // The old file is closed before the new one is opened, so naming the same path again starts it
  // afresh. If opening fails, the pointer is null and JSON output stays off.
  if (s.JsonFile) {
    std::fclose(s.JsonFile);
    s.JsonFile = nullptr;
  }
  if (file.empty()) {
    return true;
  }
  s.JsonFile = std::fopen(file.c_str(), "wb");
  if (!s.JsonFile) {
    Log::Error("SDK recording: cannot open " + file.string() + " for writing");
    return false;
  }
  return true;
}

}  // namespace engine
