/*
 * Sizes a bar from a progress fraction and writes the two level numbers. Awake has to run before
 * UpdateData, which multiplies the width measured there; until then that width is 0.
 */
#include "template/ui/ui_progress_view_bar.h"

#include <string>

namespace framework {

void UiProgressViewBar::Awake() {
  if (_bar) {
    engine::Rect r = _bar->GetRect();
    _totalBarLength = r.Width;  // its maximum x minus its minimum x
  }
}

void UiProgressViewBar::UpdateData(const UiProgressData& data) {
  if (_bar) {
    engine::Vector2 size = _bar->SizeDelta();
    // A full width of 400 and a fraction of 0.25 give 100. The fraction is not clamped here: 1.5
    // gives 600.
    _bar->SetSizeDelta({_totalBarLength * data.ProgressProc, size.y});
  }
  if (_currentLevelText) {
    _currentLevelText->SetText(std::to_string(data.CurrentLevel));
  }
  if (_nextLevelText) {
    _nextLevelText->SetText(std::to_string(data.NextLevel));
  }
}

void UiProgressViewBar::Describe(engine::TypeBuilder<UiProgressViewBar>& t) {
  t.Base<engine::Component>();
  t.Field("_currentLevelText", &UiProgressViewBar::_currentLevelText);
  t.Field("_nextLevelText", &UiProgressViewBar::_nextLevelText);
  t.Field("_bar", &UiProgressViewBar::_bar);
}

}  // namespace framework
