#pragma once
// The lose screen's line saying why the level was lost ("The shark got there first!", "The rope
// snapped!"), from the game's own finish cause. It sits on the line's Text, which it empties at
// the start; only the level's first finish counts, as on the finish screens, so a win that a
// later kill follows leaves it empty.
#include "project/configs/course_signals.h"
#include "template/di/injected_mono.h"

namespace game {

class LoseReason : public framework::InjectedMono {
 public:
  void OnSyncStart() override;

  // The line for a cause; empty for a win.
  static const char* TextFor(FinishCause cause);

  static void Describe(engine::TypeBuilder<LoseReason>& t);

 private:
  void OnFinished(OnLevelFinished signal);

  bool _wasFinished = false;
};

}  // namespace game
