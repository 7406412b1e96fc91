#pragma once
// The engine's log: information, warning and error lines. The newest Capacity lines are kept in
// memory so tests can read what was said (and a long run does not grow); the counts cover every
// line since the last Clear. Lines are echoed to stderr unless echo is switched off. Thread-safe:
// the autosave thread may log while the main thread reads.
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel Level;
  std::string Text;
};

class Log {
 public:
  static constexpr std::size_t Capacity = 1024;

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // A copy of the lines since the last Clear (at most the newest Capacity), oldest first.
  static std::vector<LogEntry> Entries();
  static std::size_t Count(LogLevel level);  // every line since the last Clear
  // True when some line of that level contains `part`.
  static bool Contains(LogLevel level, std::string_view part);
  static void Clear();
  // Echo to stderr (on by default; tests switch it off to keep their output short).
  static void SetEcho(bool echo);
};

}  // namespace engine
