/*
 * Detects edits by comparing a map of file times and sizes with the one kept from the previous
 * look, then tries the changed files in a scratch scene before touching the running one. PollEvery
 * limits how often Poll runs; Poll asks Scan for a change and LoadsCleanly for a verdict, and has
 * the engine reload only on success. The last refusal stays in _error, which ShowError draws onto
 * the active scene.
 */
#include "app/session/level_watcher.h"

#include <cstdio>

#include "app/session/game_session.h"
#include "platform/core/log.h"
#include "platform/render/label_layer.h"

namespace app {

LevelWatcher::LevelWatcher(engine::Engine& engine, GameSession& session)
    : _engine(engine), _session(session), _stamps(Look()) {}

// Keys are paths relative to the root. A file whose size cannot be read is left out of the map,
// and the walk goes on.
std::map<std::string, LevelWatcher::Stamp> LevelWatcher::Look() const {
  std::map<std::string, Stamp> out;
  std::error_code ec;
  const std::filesystem::path& root = _session.Loader().Root();
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code fileError;
    if (!it->is_regular_file(fileError)) {
      continue;
    }
    auto when = it->last_write_time(fileError);
    auto size = it->file_size(fileError);
    if (!fileError) {
      out[it->path().lexically_relative(root).string()] = {when, size};
    }
  }
  return out;
}

bool LevelWatcher::Scan() {
  std::map<std::string, Stamp> now = Look();
  if (now == _stamps) {
    return false;
  }
  // Stored before anything is loaded, so one edit is tried once: after a Broken result, Poll
  // returns Unchanged until a file changes again, while _error keeps its text.
  _stamps = std::move(now);
  return true;
}

// buildIndex must lie within the build list, which Poll checks first, since the entry is fetched
// by plain indexing.
bool LevelWatcher::LoadsCleanly(int buildIndex, std::string& error) {
  const engine::BuildEntry& entry = _session.Build()[static_cast<std::size_t>(buildIndex)];
  // The scratch scene never wakes: its objects are made, checked and dropped without callbacks.
  engine::Scene scratch(_engine, entry.Name, buildIndex);
  scratch.BeginAwakeBatch();
  bool ok = _session.Loader().Load(scratch, entry.Path, &error);
  while (!scratch.Roots().empty()) {
    scratch.DestroyImmediate(*scratch.Roots().back());
  }
  scratch.EndAwakeBatch();
  return ok;
}

LevelWatcher::Result LevelWatcher::Poll() {
  if (!Scan()) {
    return Result::Unchanged;
  }
  const int index = _engine.ActiveScene().BuildIndex();
  if (index < 0 || index >= static_cast<int>(_session.Build().size())) {
    return Result::Unchanged;
  }
  const auto start = std::chrono::steady_clock::now();
  std::string error;
  if (!LoadsCleanly(index, error)) {
    if (PrintReloads && error != _error) {
      std::printf("watch: %s\nwatch: the running scene stays until the files load again\n",
                  error.c_str());
    }
    _error = error;
    return Result::Broken;
  }
  _error.clear();
  _engine.LoadSceneNow(index);
  _lastReloadMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (PrintReloads) {
    std::printf("watch: reloaded scene %d \"%s\" in %.0f ms\n", index,
                _engine.ActiveScene().Name().c_str(), _lastReloadMs);
  }
  return Result::Reloaded;
}

LevelWatcher::Result LevelWatcher::PollEvery(std::chrono::milliseconds interval) {
  const auto now = std::chrono::steady_clock::now();
  if (now - _lastPoll < interval) {
    return Result::Unchanged;
  }
  _lastPoll = now;
  return Poll();
}

void LevelWatcher::ShowError() const {
  if (_error.empty() || !_engine.HasActiveScene()) {
    return;
  }
  engine::LabelLayer& labels = engine::LabelLayer::Of(_engine.ActiveScene());
  const engine::Color red(1.0f, 0.35f, 0.3f, 1.0f);
  constexpr std::size_t kColumns = 46;
  constexpr float kSize = 34.0f;
  float y = 1880.0f;
  labels.DrawAtScreen("Level file error (the last good scene keeps running):", {30, y}, kSize, red);
  // Cuts the message into rows of 46 characters, each 44.2 units lower, while y is above 1400: at
  // most 11 rows, or 506 characters, are drawn.
  for (std::size_t at = 0; at < _error.size() && y > 1400.0f; at += kColumns) {
    y -= kSize * 1.3f;
    labels.DrawAtScreen(_error.substr(at, kColumns), {30, y}, kSize, engine::Color::White());
  }
}

}  // namespace app
