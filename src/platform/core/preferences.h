#pragma once
// Stored preferences: string key -> 32-bit integer. Every change is written through to the file
// at once (to a temporary file beside it, then renamed over it, so a crash never leaves a cut
// file). The file lives in the user's data folder unless a path is given. A file that cannot be
// parsed yields an empty store and one warning; the next change then replaces it.
//
// File format: the line "buoyline-preferences 1", then one "<key>\t<value>" line per entry,
// sorted by key; in keys, '%', tab, CR and LF are written as %25, %09, %0D and %0A.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
 public:
  // An empty path means the default file in the user's data folder:
  // $BUOYLINE_DATA_DIR, else $XDG_DATA_HOME/buoyline, else ~/.local/share/buoyline.
  explicit Preferences(std::filesystem::path file = {});

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  void SetInt(std::string_view key, std::int32_t value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  const std::filesystem::path& File() const { return _file; }
  // Files written so far; a front end that must copy the file elsewhere (the browser's storage)
  // watches it.
  std::uint64_t Writes() const { return _writes; }
  static std::filesystem::path DefaultFile();

 private:
  void Load();
  void Save() const;

  std::filesystem::path _file;
  std::map<std::string, std::int32_t, std::less<>> _values;
  mutable std::uint64_t _writes = 0;
};

}  // namespace engine
