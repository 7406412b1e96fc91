#pragma once
// The level progress panel: shows or hides the panel and passes the data on to its bar. Nothing
// in this game feeds it; SignalOnEvent is where a source would deliver its UiProgressData.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_descriptor.h"
#include "template/ui/ui_progress_data.h"
#include "template/ui/ui_progress_view_bar.h"

namespace framework {

class UiProgressView : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<UiProgressView>& t);

 protected:
  void Awake() override {}
  void OnDestroy() override {}

 private:
  friend struct UiProgressViewAccess;  // tests drive the private entry point
  void SignalOnEvent(const UiProgressData& data);

  engine::Ref<engine::SceneObject> _panel;  // editor
  engine::Ref<UiProgressViewBar> _viewBar;  // editor
};

}  // namespace framework
