/*
 * Keeps one process-wide log: a bounded queue of recent lines, a running count per level and the
 * echo switch, all guarded by one mutex. The level shortcuts go through Write, which stores,
 * counts, trims and echoes under a single lock. Readers take the same lock.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <deque>

namespace engine {
namespace {

struct LogState {
  std::mutex Mutex;
  std::deque<LogEntry> Entries;  // the newest Log::Capacity lines
  // Indexed by the numeric value of LogLevel, so a new level needs a larger array and a wider
  // reset in Clear.
  std::size_t Counts[3] = {0, 0, 0};
  bool Echo = true;
};

std::size_t Slot(LogLevel level) { return static_cast<std::size_t>(level); }

LogState& State() {
  // Built on first use, so logging works even from another file's static initialiser.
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
  ++s.Counts[Slot(level)];
  // The count is not reduced here: after 1025 lines Count can report 1025 while 1024 are kept.
  if (s.Entries.size() > Capacity) {
    s.Entries.pop_front();  // a long run keeps its memory flat
  }
  if (s.Echo) {
    std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  }
}

std::vector<LogEntry> Log::Entries() {
  LogState& s = State();
  std::lock_guard lock(s.Mutex);
  return {s.Entries.begin(), s.Entries.end()};
}

std::size_t Log::Count(LogLevel level) {
  LogState& s = State();
  std::lock_guard lock(s.Mutex);
  return s.Counts[Slot(level)];
}

bool Log::Contains(LogLevel level, std::string_view part) {
  LogState& s = State();
  std::lock_guard lock(s.Mutex);
  // Searches just the kept lines, so this can be false for a line that was counted but has since
  // been dropped.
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
  s.Counts[0] = s.Counts[1] = s.Counts[2] = 0;
}

void Log::SetEcho(bool echo) {
  LogState& s = State();
  std::lock_guard lock(s.Mutex);
  s.Echo = echo;
}

}  // namespace engine
