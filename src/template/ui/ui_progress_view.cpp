/*
 * Splits one progress record between two optional targets: the panel takes the active flag, the
 * bar the whole record.
 */
#include "template/ui/ui_progress_view.h"

namespace framework {

void UiProgressView::SignalOnEvent(const UiProgressData& data) {
  if (_panel) {
    _panel->SetActive(data.IsActiveView);
  }
  // Runs even when the panel was just hidden.
  if (_viewBar) {
    _viewBar->UpdateData(data);
  }
}

void UiProgressView::Describe(engine::TypeBuilder<UiProgressView>& t) {
  t.Base<engine::Component>();
  t.Field("_panel", &UiProgressView::_panel);
  t.Field("_viewBar", &UiProgressView::_viewBar);
}

}  // namespace framework
