#pragma once
// A hook head: catches loose objects and gates.
#include "project/katushka/head_handler.h"
#include "project/katushka/hook_visual.h"

namespace game {

class HookHandler : public HeadHandler {
 public:
  void Init() override;
  void Attach(AttachPoint& attachPoint) override;
  void Detach(AttachPoint* attachPoint) override;

  static void Describe(engine::TypeBuilder<HookHandler>& t);

 protected:
  engine::Ref<game::HookVisual> HookVisual;  // GetChild; may be absent
};

}  // namespace game
