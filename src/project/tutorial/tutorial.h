#pragma once
// A level's tutorial data: which demonstration it shows and the world points the hand travels
// between (set in the editor; those of the chosen demonstration must be set).
#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_descriptor_fwd.h"
#include "project/tutorial/tutorial_ui.h"

namespace game {

class Tutorial : public engine::Component {
 public:
  TutorialUi::TutorialIndex Index = TutorialUi::TutorialIndex::None;
  engine::Ref<engine::Transform> T1Point1;  // T1: where the hand presses
  engine::Ref<engine::Transform> T1Point2;  // T1: where it drags to
  engine::Ref<engine::Transform> T2Point1;  // T2: where it presses, both stages
  engine::Ref<engine::Transform> T2Point2;  // T2 first stage: the point the drag passes
  engine::Ref<engine::Transform> T2Point3;  // T2 first stage: where the drag ends
  engine::Ref<engine::Transform> T2Point4;  // T2 second stage: where the drag ends

  static void Describe(engine::TypeBuilder<Tutorial>& t);
};

}  // namespace game
