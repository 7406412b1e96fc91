#pragma once
// A level progress bar: the bar's width follows the filled fraction of its full width (taken
// from the bar's rect when the component is created), with the current and next level beside it.
#include "platform/core/component.h"
#include "platform/core/type_descriptor.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "template/ui/ui_progress_data.h"

namespace framework {

class UiProgressViewBar : public engine::Component {
 public:
  void UpdateData(const UiProgressData& data);

  float TotalBarLength() const { return _totalBarLength; }

  static void Describe(engine::TypeBuilder<UiProgressViewBar>& t);

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::Text> _currentLevelText;  // editor
  engine::Ref<engine::Text> _nextLevelText;     // editor
  engine::Ref<engine::RectTransform> _bar;      // editor
  float _totalBarLength = 0;                    // code: the bar's full width, canvas units
};

}  // namespace framework
