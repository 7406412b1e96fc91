/*
 * Runs a catch or release in two layers: the head moves at once, while the model turns and is then
 * switched on or off by a delayed call.
 */
#include "project/katushka/lifebuoy_handler.h"

#include "platform/core/log.h"
#include "platform/tween/tweens.h"
#include "project/attachments/attach_point.h"
#include "template/runtime/wait_system.h"

namespace game {

void LifebuoyHandler::Init() { SetType(Data::AttachPointType::Lifebuoy); }

void LifebuoyHandler::Attach(AttachPoint& attachPoint) {
  StartCatchMove(attachPoint);
  if (HookVisual) {
    HookVisual->Attach();
    // The delay of 0.3 s is shorter than the model's 0.5 s turn, so the model disappears before
    // that turn ends.
    SetVisualActiveLater(false);
  }
}

void LifebuoyHandler::Detach(AttachPoint* attachPoint) {
  if (attachPoint) {
    attachPoint->DeFix();
  }
  KillCatchMove();
  if (attachPoint) {
    attachPoint->Detach();
  }
  // Started after the kill, so the catch move does not work against this turn.
  engine::Tweens::LocalRotate(GetTransform(), IdlePosRot.Rotation, kCatchMoveSeconds);
  if (HookVisual) {
    HookVisual->Detach();
    SetVisualActiveLater(true);
  }
}

void LifebuoyHandler::SetVisualActiveLater(bool active) {
  if (!WaitSystem) {
    engine::Log::Warning("LifebuoyHandler on " + GetSceneObject().Path() +
                         ": no WaitSystem was injected, so the lifebuoy model is not switched");
    return;
  }
  engine::SceneObject& visual = HookVisual->GetSceneObject();
  // The lambda holds a plain reference, so it relies on `visual` also being passed as the
  // callback's owner.
  WaitSystem->WaitRoutine(
      kVisibilityDelay,
      framework::WaitSystem::CallBack(visual, [&visual, active] { visual.SetActive(active); }));
}

void LifebuoyHandler::Describe(engine::TypeBuilder<LifebuoyHandler>& t) {
  t.Base<HeadHandler>();
  t.Field("HookVisual", &LifebuoyHandler::HookVisual, engine::Marker::GetChild);
}

}  // namespace game
