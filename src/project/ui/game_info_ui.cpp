/*
 * Passes the button's press, hold and release on to a list of ropes. DropDestroyed runs before
 * each loop that calls into them, so no destroyed engine object is reached. The view and _isActive
 * follow the list: AddRope turns them on, Emptied turns them off.
 */
#include "project/ui/game_info_ui.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/type_descriptor.h"

namespace game {

void GameInfoUi::OnSyncStart() {
  if (!_pullButton) {
    engine::Log::Error("GameInfoUi on " + GetSceneObject().Path() + ": _pullButton is not set");
    return;
  }
  // The button stores these callbacks and may outlive this object, so they look it up through a
  // Ref at each call instead of capturing this.
  engine::Ref<GameInfoUi> self(this);
  _pullButton->OnPressDown = [self] {
    if (GameInfoUi* ui = self.Get()) {
      ui->OnPressDown();
    }
  };
  _pullButton->OnPressUp = [self] {
    if (GameInfoUi* ui = self.Get()) {
      ui->OnPressUp();
    }
  };
}

bool GameInfoUi::Holds(const IPullable& pullable) const {
  // The address alone is not enough, as a new rope may be allocated where a destroyed one was.
  return std::any_of(_pullables.begin(), _pullables.end(),
                     [&](const Entry& e) { return e.Pullable == &pullable && e.Alive(); });
}

void GameInfoUi::AddRope(IPullable& pullable) {
  DropDestroyed();
  if (Holds(pullable)) {
    return;
  }
  Entry entry;
  entry.Pullable = &pullable;
  // A pullable that is no engine object stays untracked and always counts as alive, so its owner
  // must call RemoveRope before destroying it.
  if (auto* object = dynamic_cast<engine::Object*>(&pullable)) {
    entry.Life = engine::Ref<engine::Object>(object);
    entry.Tracked = true;
  }
  _pullables.push_back(entry);
  _isActive = true;
  if (_view) {
    _view->SetActive(true);
  }
}

void GameInfoUi::RemoveRope(IPullable& pullable) {
  auto it = std::find_if(_pullables.begin(), _pullables.end(),
                         [&](const Entry& e) { return e.Pullable == &pullable; });
  if (it == _pullables.end()) {
    return;
  }
  _pullables.erase(it);
  DropDestroyed();
  // Needed besides DropDestroyed: when the last rope was just erased, that call starts with an
  // empty list and does not report it. If both call Emptied, the second changes nothing.
  if (_pullables.empty()) {
    Emptied();
  }
}

void GameInfoUi::OnPressDown() {
  _isPressed = true;
  DropDestroyed();
  // Indexing with a fresh size() each turn leaves no iterator to dangle if a rope's call changes
  // the list.
  for (std::size_t i = 0; i < _pullables.size(); ++i) {
    _pullables[i].Pullable->StartPull();
  }
}

void GameInfoUi::OnPressUp() {
  _isPressed = false;
  DropDestroyed();
  for (std::size_t i = 0; i < _pullables.size(); ++i) {
    _pullables[i].Pullable->EndPull();
  }
}

void GameInfoUi::Update() {
  if (!_isPressed || !_isActive) {
    return;
  }
  DropDestroyed();
  for (std::size_t i = 0; i < _pullables.size(); ++i) {
    _pullables[i].Pullable->Pull(false);
  }
}

// A rope destroyed with its scene object leaves the list as if removed.
void GameInfoUi::DropDestroyed() {
  const std::size_t before = _pullables.size();
  _pullables.erase(std::remove_if(_pullables.begin(), _pullables.end(),
                                  [](const Entry& e) { return !e.Alive(); }),
                   _pullables.end());
  if (before > 0 && _pullables.empty()) {
    Emptied();
  }
}

void GameInfoUi::Emptied() {
  if (_view) {
    _view->SetActive(false);
  }
  _isActive = false;
}

void GameInfoUi::Describe(engine::TypeBuilder<GameInfoUi>& t) {
  t.Base<framework::InjectedMono>();
  t.Field("_view", &GameInfoUi::_view);
  t.Field("_pullButton", &GameInfoUi::_pullButton);
}

}  // namespace game
