#pragma once
// A finish screen (win or lose). Hidden when the scene starts; Show opens its panel with the
// coins earned (through StringUtils::ToKMB, "$22") and the level caption ("Level 3"). The
// screen's control calls OnCollect, which runs the calls set up on _onPress in order.
#include <cstdint>

#include "platform/core/event.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_descriptor.h"
#include "platform/ui/text.h"
#include "template/di/injected_mono.h"
#include "template/levels/scene_progression.h"

namespace framework {

class FinishView : public InjectedMono {
 public:
  void OnSyncStart() override;

  // Opens the panel; the earn group follows `showEarn`. Missing optional parts are skipped.
  void Show(bool showEarn, std::int32_t amountEarn);
  // For the screen's control.
  void OnCollect();

  // The screen's panel (may be empty).
  engine::SceneObject* View() const { return _view.Get(); }
  // True once Show has run while the panel is still open.
  bool IsShown() const { return _shown && _view && _view->ActiveInHierarchy(); }

  static void Describe(engine::TypeBuilder<FinishView>& t);

 private:
  engine::Ref<engine::SceneObject> _earn;           // editor, optional: the earn group
  engine::Ref<engine::Text> _earnText;              // editor, optional: the amount
  engine::Ref<engine::Text> _levelText;             // editor, optional: the level caption
  engine::Ref<engine::SceneObject> _view;           // editor, required: the panel
  engine::Event _onPress;                           // editor: what the main control does
  engine::Ref<SceneProgression> _sceneProgression;  // In
  bool _shown = false;
};

}  // namespace framework
