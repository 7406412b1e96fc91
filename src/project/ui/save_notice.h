#pragma once
// A short notice on screen while the player's progress cannot be saved ("Progress cannot be
// saved: disk full"): shown while the stored preferences' write fails, or any other source
// watched through Watch (a keyed store's owner passes its store's WriteProblem), and hidden
// again once saving works. The reason is said in a player's words where it is a known one.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_descriptor.h"
#include "platform/ui/text.h"

namespace game {

class SaveNotice : public engine::Component {
 public:
  // Another source of a save problem: returns the reason, or "" while saving works. Main thread.
  void Watch(std::function<std::string()> problem) { _sources.push_back(std::move(problem)); }

  bool IsShown() const { return _shown; }
  const std::string& ShownProblem() const { return _problem; }

  // "disk full" for "No space left on device", and so on; other reasons as they are.
  static std::string PlayerWords(const std::string& reason);

  static void Describe(engine::TypeBuilder<SaveNotice>& t);

 protected:
  void Update() override;

 private:
  void Show(const std::string& problem);

  engine::Ref<engine::SceneObject> _view;  // editor: the panel, shown while the problem lasts
  engine::Ref<engine::Text> _text;         // editor: the line the reason goes into
  std::vector<std::function<std::string()>> _sources;
  std::string _problem;  // the one shown
  bool _shown = false;
};

}  // namespace game
