#pragma once
// A lifebuoy head: catches patients' lifebuoy points. It hides its own lifebuoy model shortly
// after a catch and shows it again shortly after letting go.
#include "project/katushka/head_handler.h"
#include "project/katushka/hook_visual.h"

namespace game {

class LifebuoyHandler : public HeadHandler {
 public:
  // Delay of hiding / showing the model, seconds.
  static constexpr float kVisibilityDelay = 0.3f;

  void Init() override;
  void Attach(AttachPoint& attachPoint) override;
  void Detach(AttachPoint* attachPoint) override;

  static void Describe(engine::TypeBuilder<LifebuoyHandler>& t);

 protected:
  engine::Ref<game::HookVisual> HookVisual;  // GetChild; may be absent

 private:
  // Asks the wait system to switch the model's object later; skipped by it if the object is gone.
  void SetVisualActiveLater(bool active);
};

}  // namespace game
