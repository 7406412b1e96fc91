#pragma once
// Stored preferences: string key -> 32-bit integer. A change goes to memory; the file is written
// by Flush, which the engine calls at the end of every frame that changed something, before a
// scene load and at exit (a front end adds its own moments: the browser's tab being hidden). So
// nothing a finished frame set is lost, and the file is not rewritten dozens of times a second.
//
// A write goes to "<file>.tmp" and is renamed over the file, so the file is always whole; before
// each replace the file it replaces is kept as "<file>.bak" (the last good file). A failed write
// (a read-only or full folder) leaves no temporary file, names its reason once per episode, is
// retried (at most once a second from the frame end, at once from an explicit Flush) and is told
// by WriteProblem() while it lasts, for the game to show.
//
// Reading keeps everything it can: a line that cannot be read is skipped (one warning), and the
// file is then copied aside as "<file>.unreadable-YYYYMMDD-HHMMSS" before anything replaces it. A
// file with no readable line falls back to "<file>.bak". A file written by a newer version of the
// game (a higher header number) is never overwritten: its readable lines are used and nothing is
// saved, with WriteProblem() saying why. Good data is never replaced with defaults.
//
// File format: the line "buoyline-preferences 1", then one "<key>\t<value>" line per entry,
// sorted by key; in keys, '%', tab, CR and LF are written as %25, %09, %0D and %0A.
#include <chrono>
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
  // Flushes what is left.
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  void SetInt(std::string_view key, std::int32_t value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the file now when something changed since the last good write. Returns false when
  // the write failed (WriteProblem() says why) or the file may not be written.
  bool Flush();
  // The frame end's flush: as Flush, but while writes fail, retried at most once a second.
  void FlushAtFrameEnd();
  // Changes not yet in the file.
  bool HasUnsavedChanges() const { return _dirty; }
  // Why progress cannot be saved ("No space left on device"); empty while saving works.
  const std::string& WriteProblem() const { return _problem; }

  const std::filesystem::path& File() const { return _file; }
  // Files written so far; a front end that must copy the file elsewhere (the browser's storage)
  // watches it.
  std::uint64_t Writes() const { return _writes; }
  static std::filesystem::path DefaultFile();

  static constexpr std::chrono::milliseconds RetryInterval{1000};

 private:
  void Load();
  bool Write();
  void Fail(const std::string& reason);

  std::filesystem::path _file;
  std::map<std::string, std::int32_t, std::less<>> _values;
  bool _dirty = false;
  bool _diskFileGood = false;  // the file on disk is one to keep as the .bak when replaced
  bool _readOnly = false;      // a newer version's file: never overwritten
  std::string _problem;
  std::chrono::steady_clock::time_point _nextRetry{};
  std::uint64_t _writes = 0;
};

}  // namespace engine
