#include "project/ui/save_notice.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace game {

std::string SaveNotice::PlayerWords(const std::string& reason) {
  static const std::pair<const char*, const char*> kWords[] = {
      {"No space left on device", "disk full"},
      {"Disk quota exceeded", "storage quota reached"},
      {"Read-only file system", "the storage is read-only"},
      {"Permission denied", "no permission to write"},
      {"Operation not permitted", "no permission to write"},
      {"Input/output error", "the storage failed"},
  };
  for (const auto& [system, words] : kWords) {
    if (reason.find(system) != std::string::npos) {
      return words;
    }
  }
  return reason;
}

void SaveNotice::Update() {
  // Compared in place: nothing is allocated while the problem stays the same (or absent).
  const std::string& preferences = GetScene().GetEngine().GetPreferences().WriteProblem();
  if (!preferences.empty()) {
    Show(preferences);
    return;
  }
  for (const auto& source : _sources) {
    const std::string problem = source();
    if (!problem.empty()) {
      Show(problem);
      return;
    }
  }
  Show("");
}

void SaveNotice::Show(const std::string& problem) {
  if (problem == _problem && _shown == !problem.empty()) {
    return;
  }
  _problem = problem;
  _shown = !problem.empty();
  if (_text && _shown) {
    _text->SetText("Progress cannot be saved: " + PlayerWords(problem));
  }
  if (_view) {
    _view->SetActive(_shown);
  }
}

void SaveNotice::Describe(engine::TypeBuilder<SaveNotice>& t) {
  t.Base<engine::Component>();
  t.Field("_view", &SaveNotice::_view);
  t.Field("_text", &SaveNotice::_text);
}

}  // namespace game
