#include "platform/core/log.h"

#include <cstdio>

namespace engine {
namespace {

struct LogState {
  std::mutex Mutex;
  std::vector<LogEntry> Entries;
  bool Echo = true;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.Mutex);
  s.Entries.push_back({level, std::string(text)});
  if (s.Echo) {
    std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  }
}

std::vector<LogEntry> Log::Entries() {
  LogState& s = State();
  std::lock_guard lock(s.Mutex);
  return s.Entries;
}

std::size_t Log::Count(LogLevel level) {
  LogState& s = State();
  std::lock_guard lock(s.Mutex);
  std::size_t n = 0;
  for (const LogEntry& e : s.Entries) {
    n += e.Level == level ? 1 : 0;
  }
  return n;
}

bool Log::Contains(LogLevel level, std::string_view part) {
  LogState& s = State();
  std::lock_guard lock(s.Mutex);
  for (const LogEntry& e : s.Entries) {
    if (e.Level == level && e.Text.find(part) != std::string::npos) {
      return true;
    }
  }
  return false;
}

void Log::Clear() {
  LogState& s = State();
  std::lock_guard lock(s.Mutex);
  s.Entries.clear();
}

void Log::SetEcho(bool echo) {
  LogState& s = State();
  std::lock_guard lock(s.Mutex);
  s.Echo = echo;
}

}  // namespace engine
