#include "platform/core/preferences.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "platform/core/file_reading.h"
#include "platform/core/log.h"
#include "platform/core/stale_files.h"

namespace engine {
namespace {

constexpr std::string_view kHeaderWord = "buoyline-preferences ";
constexpr int kVersion = 1;
constexpr std::string_view kHeader = "buoyline-preferences 1";

// The percent sign is escaped too, so that the result can be reversed: the key "a%09" is written
// as "a%2509" and does not come back with a tab.
std::string EscapeKey(std::string_view key) {
  std::string out;
  for (char c : key) {
    switch (c) {
      case '%':
        out += "%25";
        break;
      case '\t':
        out += "%09";
        break;
      case '\r':
        out += "%0D";
        break;
      case '\n':
        out += "%0A";
        break;
      default:
        out += c;
    }
  }
  return out;
}

bool UnescapeKey(std::string_view in, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '%') {
      out += in[i];
      continue;
    }
    // Two characters must follow the percent sign: "%25" passes with i = 0 and size 3, "%2" does
    // not.
    if (i + 2 >= in.size()) {
      return false;
    }
    std::string_view code = in.substr(i + 1, 2);
    if (code == "25")
      out += '%';
    else if (code == "09")
      out += '\t';
    else if (code == "0D")
      out += '\r';
    else if (code == "0A")
      out += '\n';
    else
      return false;
    i += 2;
  }
  return true;
}

bool ParseInt32(std::string_view text, std::int32_t& value) {
  // Eleven characters are enough for the longest value, -2147483648, and keep strtoll far from its
  // own overflow; the range check below then rejects input such as 2147483648.
  if (text.empty() || text.size() > 11) {
    return false;
  }
  std::string s(text);
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(s.c_str(), &end, 10);
  if (errno != 0 || end != s.c_str() + s.size() || v < INT32_MIN || v > INT32_MAX) {
    return false;
  }
  value = static_cast<std::int32_t>(v);
  return true;
}

// What a file held: the entries of every readable line, and what could not be read.
struct ParsedFile {
  std::map<std::string, std::int32_t, std::less<>> Values;
  int Version = 0;  // the header's number; 0 without a header
  std::size_t BadLines = 0;
  std::string FirstProblem;
};

ParsedFile ParseText(const std::string& text) {
  ParsedFile parsed;
  std::size_t lineNumber = 0;
  std::size_t at = 0;
  auto bad = [&](const std::string& problem) {
    if (parsed.BadLines++ == 0) {
      parsed.FirstProblem = "line " + std::to_string(lineNumber) + ": " + problem;
    }
  };
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) {
      end = text.size();
    }
    std::string_view line(text.data() + at, end - at);
    at = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    if (lineNumber == 1 && line.rfind(kHeaderWord, 0) == 0) {
      std::int32_t version = 0;
      if (ParseInt32(line.substr(kHeaderWord.size()), version) && version >= 1) {
        parsed.Version = version;
        continue;
      }
    }
    if (line.empty()) {
      continue;
    }
    const std::size_t tab = line.find('\t');
    std::string key;
    std::int32_t value = 0;
    if (tab == std::string_view::npos || !UnescapeKey(line.substr(0, tab), key) ||
        !ParseInt32(line.substr(tab + 1), value)) {
      bad(lineNumber == 1 ? "expected the header \"" + std::string(kHeader) + "\""
                          : "expected a key, a tab and a whole number");
    } else if (!parsed.Values.emplace(key, value).second) {
      bad("the key \"" + EscapeKey(key) + "\" is given twice (the first is kept)");
    }
  }
  if (parsed.Version == 0 && parsed.BadLines == 0 && !text.empty()) {
    bad("expected the header \"" + std::string(kHeader) + "\"");
  }
  return parsed;
}

std::string DatedName(const std::filesystem::path& file, const char* what) {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
  return file.string() + "." + what + "-" + stamp;
}

// Writes `text` to a new file at `path`; false with `reason` on failure (the file removed).
bool WriteNewFile(const std::string& path, const std::string& text, std::string& reason) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      reason = std::strerror(n < 0 ? errno : ENOSPC);
      ::close(fd);
      ::unlink(path.c_str());
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) {  // a full disk may only say so here (delayed allocation, NFS)
    reason = std::strerror(errno);
    ::unlink(path.c_str());
    return false;
  }
  return true;
}

// Keeps a copy of `text` (the file's content) under a dated name beside it.
void KeepAside(const std::filesystem::path& file, const std::string& text, const char* what) {
  const std::string base = DatedName(file, what);
  std::string name = base;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(name, ec)) && n < 100;
       ++n) {
    name = base + "-" + std::to_string(n);
  }
  std::string reason;
  if (WriteNewFile(name, text, reason)) {
    Log::Warning("Preferences file " + file.string() + " kept as " + name);
  } else {
    Log::Error("Could not keep a copy of " + file.string() + " as " + name + ": " + reason);
  }
}

}  // namespace

Preferences::Preferences(std::filesystem::path file)
    : _file(file.empty() ? DefaultFile() : std::move(file)) {
  Load();
}

Preferences::~Preferences() { Flush(); }

std::filesystem::path Preferences::DefaultFile() {
  if (const char* dir = std::getenv("BUOYLINE_DATA_DIR"); dir && *dir) {
    return std::filesystem::path(dir) / "preferences.txt";
  }
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return std::filesystem::path(xdg) / "buoyline" / "preferences.txt";
  }
  // An unset or empty HOME falls back to the current folder.
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "buoyline" /
         "preferences.txt";
}

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t defaultValue) const {
  auto it = _values.find(key);
  return it == _values.end() ? defaultValue : it->second;
}

void Preferences::SetInt(std::string_view key, std::int32_t value) {
  auto it = _values.find(key);
  if (it == _values.end()) {
    _values.emplace(std::string(key), value);
  } else if (it->second != value) {
    it->second = value;
  } else {
    return;
  }
  _dirty = true;
}

bool Preferences::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void Preferences::DeleteKey(std::string_view key) {
  auto it = _values.find(key);
  if (it != _values.end()) {
    _values.erase(it);
    _dirty = true;
  }
}

void Preferences::DeleteAll() {
  _values.clear();
  _dirty = true;
}

void Preferences::Load() {
  _values.clear();
  // A temporary file left by a run that was killed mid-write.
  RemoveStaleFile(_file.string() + ".tmp");
  const std::string shown = "Preferences file " + _file.string();
  std::string text, error;
  const ReadResult read = ReadWholeFile(_file, kMaxPreferencesBytes, text, error, shown);
  ParsedFile parsed;
  if (read == ReadResult::Failed) {
    Log::Warning(error + "; reading " + _file.string() + ".bak instead");
    if (KindOfPath(_file) == "a file") {  // too large or not ours to read: moved, not replaced
      const std::string aside = DatedName(_file, "unreadable");
      if (std::rename(_file.c_str(), aside.c_str()) == 0) {
        Log::Warning("Preferences file " + _file.string() + " kept as " + aside);
      }
    }
  } else if (read == ReadResult::Read && text.find_first_not_of("\r\n") != std::string::npos) {
    parsed = ParseText(text);
    if (parsed.Version > kVersion) {
      _readOnly = true;
      _values = std::move(parsed.Values);
      _problem = "the preferences file is from a newer version of the game";
      Log::Warning(shown + " was written by a newer version of the game (header \"" +
                   std::string(kHeaderWord) + std::to_string(parsed.Version) +
                   "\"); it is kept as it is and nothing is saved");
      return;
    }
    if (parsed.BadLines == 0) {
      _values = std::move(parsed.Values);
      _diskFileGood = true;
      return;
    }
    Log::Warning(shown + " has " + std::to_string(parsed.BadLines) + " unreadable line" +
                 (parsed.BadLines == 1 ? "" : "s") + " (" + parsed.FirstProblem +
                 "); the readable ones are kept");
    KeepAside(_file, text, "unreadable");
    if (!parsed.Values.empty()) {
      _values = std::move(parsed.Values);
      _dirty = true;  // the readable part replaces the file at the next flush
      return;
    }
  }
  // Nothing readable in the file (or no file): the last good one, if there is one.
  std::string backupText, backupError;
  const std::filesystem::path backup = _file.string() + ".bak";
  if (ReadWholeFile(backup, kMaxPreferencesBytes, backupText, backupError, backup.string()) !=
      ReadResult::Read) {
    return;
  }
  ParsedFile fromBackup = ParseText(backupText);
  if (fromBackup.Version > kVersion || fromBackup.Values.empty()) {
    return;
  }
  _values = std::move(fromBackup.Values);
  _dirty = true;
  Log::Warning("Preferences read from " + backup.string());
}

bool Preferences::Flush() {
  if (_readOnly) {
    return !_dirty;
  }
  if (!_dirty) {
    return true;
  }
  return Write();
}

void Preferences::FlushAtFrameEnd() {
  if (!_dirty || _readOnly) {
    return;
  }
  if (!_problem.empty() && std::chrono::steady_clock::now() < _nextRetry) {
    return;
  }
  Write();
}

void Preferences::Fail(const std::string& reason) {
  _nextRetry = std::chrono::steady_clock::now() + RetryInterval;
  if (_problem.empty()) {
    Log::Error("Could not save preferences to " + _file.string() + ": " + reason + " (retrying)");
  }
  _problem = reason;
}

bool Preferences::Write() {
  std::error_code ec;
  if (_file.has_parent_path()) {
    std::filesystem::create_directories(_file.parent_path(), ec);
  }
  std::string text(kHeader);
  text += '\n';
  for (const auto& [key, value] : _values) {
    text += EscapeKey(key);
    text += '\t';
    text += std::to_string(value);
    text += '\n';
  }
  const std::string file = _file.string();
  const std::string tmp = file + ".tmp";
  std::string reason;
  if (!WriteNewFile(tmp, text, reason)) {
    Fail(reason);
    return false;
  }
  if (_diskFileGood) {
    // The file about to be replaced is the last good one: a link to it costs no space (a copy
    // where links are not allowed), put in place by a rename so an old .bak is never half gone.
    const std::string backup = file + ".bak";
    const std::string backupTmp = backup + ".tmp";
    ::unlink(backupTmp.c_str());
    bool kept = ::link(file.c_str(), backupTmp.c_str()) == 0;
    if (!kept && errno != ENOENT) {
      std::string old, readError, copyError;
      kept = ReadWholeFile(_file, kMaxPreferencesBytes, old, readError, file) == ReadResult::Read &&
             WriteNewFile(backupTmp, old, copyError);
    }
    if (kept && ::rename(backupTmp.c_str(), backup.c_str()) != 0) {
      ::unlink(backupTmp.c_str());
    }
  }
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    const int e = errno;
    ::unlink(tmp.c_str());
    Fail(e == EISDIR || e == ENOTEMPTY || e == EEXIST ? "the preferences file is a folder"
                                                      : std::strerror(e));
    return false;
  }
  _dirty = false;
  _diskFileGood = true;
  ++_writes;
  if (!_problem.empty()) {
    _problem.clear();
    Log::Info("Preferences are saved again to " + file);
  }
  return true;
}

}  // namespace engine
