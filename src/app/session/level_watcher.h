#pragma once
// Hot reload for level designers: watches every file under the levels folder (scenes, prefabs,
// config assets) and reloads the active scene when one changes. The new files are first loaded
// into a scratch scene that never wakes; only when that succeeds does the running scene make way,
// so a broken edit keeps the last good scene running and the error stays on screen until fixed.
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace app {

class GameSession;

// `text` in lines of at most `columns` characters, broken at spaces and at new lines; a word
// longer than a line (a long path) is cut. Never empty.
std::vector<std::string> WrapAtSpaces(const std::string& text, std::size_t columns);

class LevelWatcher {
 public:
  enum class Result { Unchanged, Reloaded, Broken };

  LevelWatcher(engine::Engine& engine, GameSession& session);

  // Compares the folder with the last look; true when a file was added, removed or rewritten.
  bool Scan();
  // Scans and, on a change, reloads the active scene (only when its files load cleanly). Call
  // between frames, never inside one.
  Result Poll();
  // Poll at most every `interval` of wall-clock time (the window calls this every frame).
  Result PollEvery(std::chrono::milliseconds interval);

  // Why the last reload was refused; empty once a reload succeeded.
  const std::string& Error() const { return _error; }
  // Wall-clock milliseconds the last successful reload took (the check and the load).
  double LastReloadMilliseconds() const { return _lastReloadMs; }
  // Whether each reload and refusal is printed (the window's console shows them).
  bool PrintReloads = true;
  // Puts the error on the active scene's screen for this frame (call after each step).
  void ShowError() const;

 private:
  using Stamp = std::pair<std::filesystem::file_time_type, std::uintmax_t>;
  std::map<std::string, Stamp> Look() const;
  bool LoadsCleanly(int buildIndex, std::string& error);

  engine::Engine& _engine;
  GameSession& _session;
  std::map<std::string, Stamp> _stamps;
  std::string _error;
  double _lastReloadMs = 0;
  std::chrono::steady_clock::time_point _lastPoll{};
};

}  // namespace app
