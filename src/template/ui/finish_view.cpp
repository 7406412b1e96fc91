/*
 * Opens a finish panel, fills its earn group, amount and level caption, and passes a press of its
 * control on to _onPress. FinishLevelHandler calls Show after its delay; the start hook has to
 * come first, because it would close a panel that is already open. Show checks its references one
 * by one, so a missing one costs only its own part of the screen.
 */
#include "template/ui/finish_view.h"

#include <string>

#include "platform/core/log.h"
#include "template/utils/string_utils.h"

namespace framework {

void FinishView::OnSyncStart() {
  if (!_view) {
    engine::Log::Error("FinishView on " + GetSceneObject().Path() + ": _view is not set");
    return;
  }
  _view->SetActive(false);
}

void FinishView::Show(bool showEarn, std::int32_t amountEarn) {
  // Set even when _view is missing; IsShown tests the view too and stays false in that case.
  _shown = true;
  if (_view) {
    _view->SetActive(true);
  } else {
    engine::Log::Error("FinishView on " + GetSceneObject().Path() +
                       ": _view is not set, so the screen cannot open");
  }
  if (_earn) {
    _earn->SetActive(showEarn);
  }
  // The amount is written whether or not the earn group is visible, so the text does not depend on
  // showEarn.
  if (_earnText) {
    _earnText->SetText(StringUtils::ToKMB(amountEarn));
  }
  if (_levelText && _sceneProgression) {
    _levelText->SetText("Level " + std::to_string(_sceneProgression->TotalFinishedScenes()));
  } else if (_levelText) {
    engine::Log::Error("FinishView on " + GetSceneObject().Path() +
                       ": the system root has no SceneProgression; the level caption stays");
  }
}

void FinishView::OnCollect() { _onPress.Invoke(); }

void FinishView::Describe(engine::TypeBuilder<FinishView>& t) {
  t.Base<InjectedMono>();
  t.Field("_earn", &FinishView::_earn);
  t.Field("_earnText", &FinishView::_earnText);
  t.Field("_levelText", &FinishView::_levelText);
  t.Field("_view", &FinishView::_view);
  t.Field("_onPress", &FinishView::_onPress);
  t.Field("_sceneProgression", &FinishView::_sceneProgression, engine::Marker::In);
  t.Operation("OnCollect", &FinishView::OnCollect);
}

}  // namespace framework
