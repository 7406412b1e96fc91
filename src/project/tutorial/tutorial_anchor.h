#pragma once
// A tutorial point that sits on one object after another: on the first target until the first
// catch of the level, then on the next, one step per catch, and stays on the last. A level
// whose demonstration presses at one point "in both stages" while the player must drag a
// different rope's head in each stage (the stone level: the hook first, the lifebuoy after)
// names its heads here and gives this object as that point.
#include <vector>

#include "platform/core/scene_object.h"
#include "project/configs/on_attach_rope.h"
#include "template/di/injected_mono.h"

namespace game {

class TutorialAnchor : public framework::InjectedMono {
 public:
  void OnSyncStart() override;

  std::size_t TargetIndex() const { return _targetIndex; }

  static void Describe(engine::TypeBuilder<TutorialAnchor>& t);

 protected:
  // Before the frame's routines, so a demonstration reads this frame's place.
  void Update() override { Follow(); }

 private:
  void OnAttach(OnAttachRope signal);
  void Follow();

  std::vector<engine::Ref<engine::Transform>> _targets;  // editor, in order of the stages
  std::size_t _targetIndex = 0;
};

}  // namespace game
