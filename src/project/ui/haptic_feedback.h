#pragma once
// A light haptic impact (through the player's switch) when a rope catches something and when
// the level finishes, win or loss.
#include "project/configs/on_attach_rope.h"
#include "template/di/injected_mono.h"
#include "template/ui/finish_level_handler.h"

namespace game {

class HapticFeedback : public framework::InjectedMono {
 public:
  void OnSyncStart() override;

  static void Describe(engine::TypeBuilder<HapticFeedback>& t);

 private:
  void OnAttach(OnAttachRope signal);
  void OnFinish(framework::FinishLevelHandler::FinishSignal signal);
};

}  // namespace game
