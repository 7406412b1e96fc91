/*
 * Keeps string keys with 32-bit values in a sorted map and mirrors the map in a text file. The
 * constructor picks the path and loads once; after that, lookups read the map alone, while a
 * change updates the map and then rewrites the whole file through Save. Keys are escaped on the
 * way out and unescaped on the way in, which leaves tabs and line breaks free to act as
 * separators. Loading is all or nothing: one bad line discards the entries before it.
 */
#include "platform/core/preferences.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/log.h"

namespace engine {
namespace {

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

}  // namespace

Preferences::Preferences(std::filesystem::path file)
    : _file(file.empty() ? DefaultFile() : std::move(file)) {
  Load();
}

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

// Saves even when the value is unchanged. The map can be searched with a string_view, so a key
// string is built only for a new entry.
void Preferences::SetInt(std::string_view key, std::int32_t value) {
  auto it = _values.find(key);
  if (it == _values.end()) {
    _values.emplace(std::string(key), value);
  } else {
    it->second = value;
  }
  Save();
}

bool Preferences::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void Preferences::DeleteKey(std::string_view key) {
  auto it = _values.find(key);
  if (it != _values.end()) {
    _values.erase(it);
    Save();
  }
}

void Preferences::DeleteAll() {
  _values.clear();
  Save();
}

void Preferences::Load() {
  _values.clear();
  std::error_code ec;
  if (!std::filesystem::exists(_file, ec)) {
    return;
  }
  // Binary mode keeps a CR at the end of a line, so a file saved with CRLF fails at the header.
  std::ifstream in(_file, std::ios::binary);
  std::string line;
  std::string problem;
  std::size_t lineNumber = 1;
  if (!in || !std::getline(in, line) || line != kHeader) {
    problem = "line 1: expected the header \"" + std::string(kHeader) + "\"";
  }
  std::map<std::string, std::int32_t, std::less<>> parsed;
  while (problem.empty() && std::getline(in, line)) {
    ++lineNumber;
    if (line.empty()) {
      continue;
    }
    const std::size_t tab = line.find('\t');
    std::string key;
    std::int32_t value = 0;
    if (tab == std::string::npos || !UnescapeKey(std::string_view(line).substr(0, tab), key) ||
        !ParseInt32(std::string_view(line).substr(tab + 1), value)) {
      problem = "line " + std::to_string(lineNumber) + ": expected a key, a tab and a whole number";
    } else if (!parsed.emplace(key, value).second) {
      problem = "line " + std::to_string(lineNumber) + ": the key \"" + EscapeKey(key) +
                "\" is given twice";
    }
  }
  if (!problem.empty()) {
    Log::Warning("Preferences file " + _file.string() + " is unreadable (" + problem +
                 "); starting with defaults");
    return;
  }
  _values = std::move(parsed);
}

void Preferences::Save() const {
  std::error_code ec;
  if (_file.has_parent_path()) {
    std::filesystem::create_directories(_file.parent_path(), ec);
  }
  std::filesystem::path tmp = _file;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << kHeader << '\n';
    for (const auto& [key, value] : _values) {
      out << EscapeKey(key) << '\t' << value << '\n';
    }
    out.flush();
    if (!out) {
      Log::Error("Could not write preferences to " + tmp.string());
      return;
    }
  }
  // The stream's block has ended, so the file is closed before it is renamed. After a failed write
  // the early return above leaves the old file in place.
  std::filesystem::rename(tmp, _file, ec);
  if (ec) {
    Log::Error("Could not replace preferences file " + _file.string() + ": " + ec.message());
    return;
  }
  // Reached only after a successful rename, so failed saves are not counted.
  ++_writes;
}

}  // namespace engine
