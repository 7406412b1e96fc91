#pragma once
// The pull overlay: keeps the list of ropes that can be reeled in by hand, shows its view while
// at least one is registered, and forwards the pull button's press (StartPull), each frame of
// holding (Pull(false)) and release (EndPull) to every registered rope, in registration order.
// A rope registered while the button is held is pulled every frame but gets no StartPull until
// the next press; a rope removed while held gets no EndPull. Ropes that are engine objects are
// held weakly: a destroyed one drops out of the list.
#include <vector>

#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "project/katushka/i_pullable.h"
#include "project/ui/pull_button.h"
#include "template/di/injected_mono.h"

namespace game {

class GameInfoUi : public framework::InjectedMono {
 public:
  void OnSyncStart() override;

  void AddRope(IPullable& pullable);
  void RemoveRope(IPullable& pullable);
  bool Holds(const IPullable& pullable) const;

  bool IsPressed() const { return _isPressed; }
  bool IsActive() const { return _isActive; }
  std::size_t RopeCount() const { return _pullables.size(); }

  static void Describe(engine::TypeBuilder<GameInfoUi>& t);

 protected:
  void Update() override;

 private:
  struct Entry {
    IPullable* Pullable = nullptr;
    engine::Ref<engine::Object> Life;  // empty for a plain (non-engine) pullable
    bool Tracked = false;
    bool Alive() const { return !Tracked || Life; }
  };

  void OnPressDown();
  void OnPressUp();
  void DropDestroyed();
  void Emptied();

  std::vector<Entry> _pullables;
  engine::Ref<engine::SceneObject> _view;  // editor: the overlay
  engine::Ref<PullButton> _pullButton;     // editor: the button driving the pulling
  bool _isPressed = false;
  bool _isActive = false;
};

}  // namespace game
