#include "app/session/level_watcher.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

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

std::vector<std::string> WrapAtSpaces(const std::string& text, std::size_t columns) {
  std::vector<std::string> lines;
  columns = std::max<std::size_t>(columns, 1);
  std::string line;
  auto flush = [&] {
    lines.push_back(line);
    line.clear();
  };
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t end = std::min(text.find_first_of(" \n", at), text.size());
    std::string word = text.substr(at, end - at);
    while (word.size() > columns) {  // a word longer than a line (a path): cut it
      if (!line.empty()) {
        flush();
      }
      line = word.substr(0, columns);
      word.erase(0, columns);
      flush();
    }
    if (!line.empty() && line.size() + 1 + word.size() > columns) {
      flush();
    }
    if (!word.empty()) {
      line += (line.empty() ? "" : " ") + word;
    }
    if (end < text.size() && text[end] == '\n') {
      flush();
    }
    at = end + 1;
  }
  if (!line.empty() || lines.empty()) {
    flush();
  }
  return lines;
}

void LevelWatcher::ShowError() const {
  if (_error.empty() || !_engine.HasActiveScene()) {
    return;
  }
  // A dark panel under the level's title (the HUD's top 180 units), lines wrapped at spaces to
  // the screen's width; every size follows the canvas's scale so the panel keeps its place on
  // any screen.
  const engine::Screen& screen = _engine.GetScreen();
  const float width = static_cast<float>(screen.Width);
  const float scale = std::min(width / 1080.0f, static_cast<float>(screen.Height) / 1920.0f);
  const float size = 36.0f * scale, margin = 30.0f * scale, pad = 24.0f * scale;
  const float lineHeight = size * 1.3f;
  const float top = static_cast<float>(screen.Height - screen.SafeInsets.Top) - 180.0f * scale;
  const float left = static_cast<float>(screen.SafeInsets.Left) + margin;
  const float panelWidth = width - static_cast<float>(screen.SafeInsets.Right) - margin - left;
  // DejaVu Sans averages about 0.55 em a character; 0.6 keeps a line inside the panel.
  const auto columns =
      static_cast<std::size_t>(std::max(1.0f, (panelWidth - 2 * pad) / (0.6f * size)));
  constexpr std::size_t kMaxLines = 14;
  std::vector<std::string> lines = WrapAtSpaces(_error, columns);
  if (lines.size() > kMaxLines) {
    lines.resize(kMaxLines);
    lines.back() += " ...";
  }
  engine::LabelLayer& labels = engine::LabelLayer::Of(_engine.ActiveScene());
  engine::Label panel;
  panel.Text = "Level file error (the last good scene keeps running):";
  panel.Space = engine::LabelSpace::Screen;
  panel.Anchor = engine::LabelAnchor::TopLeft;
  panel.FontSize = size;
  panel.TextColor = engine::Color(1.0f, 0.45f, 0.38f, 1.0f);
  panel.DropShadow = false;
  panel.Position = {left, top, 0};
  panel.PanelSize = {panelWidth, 2 * pad + lineHeight * static_cast<float>(lines.size() + 1)};
  panel.PanelColor = engine::Color(0.05f, 0.07f, 0.10f, 0.92f);
  const float textLeft = left + pad;
  float y = top - pad;
  engine::Label title = panel;
  title.Position = {textLeft, y, 0};
  title.PanelSize = {};
  panel.Text.clear();
  labels.Draw(panel);
  labels.Draw(title);
  for (const std::string& line : lines) {
    y -= lineHeight;
    labels.DrawAtScreen(line, {textLeft, y}, size, engine::Color(0.93f, 0.94f, 0.96f, 1.0f));
  }
}

}  // namespace app
