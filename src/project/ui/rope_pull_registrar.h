#pragma once
// Decides which ropes the pull overlay reels: a rope is registered while it reels in a caught
// object that moves freely (a swimmer, a loose log), so holding the button reels it home twice
// as fast, and is removed as soon as that reel-in ends (home, let go on a shark's request, or
// pressed again). A rope reeling against a held object is never registered: pulling it harder
// would only tear it. Tested after the frame's updates, so the next frame's pulls see the
// rope's state after its own reel-in step.
#include <vector>

#include "project/ui/game_info_ui.h"
#include "template/di/injected_mono.h"

namespace game {

class RopeHandler;

class RopePullRegistrar : public framework::InjectedMono {
 public:
  void OnSyncStart() override;

  static void Describe(engine::TypeBuilder<RopePullRegistrar>& t);

 protected:
  void LateUpdate() override;

 private:
  engine::Ref<GameInfoUi> _gameInfo;             // Get: the overlay on this object
  std::vector<engine::Ref<RopeHandler>> _ropes;  // Find: every rope of the level
};

}  // namespace game
