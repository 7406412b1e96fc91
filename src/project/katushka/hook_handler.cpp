/*
 * Pairs each catch and release with the matching turn of an optional model.
 */
#include "project/katushka/hook_handler.h"

#include "project/attachments/attach_point.h"

namespace game {

void HookHandler::Init() { SetType(Data::AttachPointType::Hook); }

void HookHandler::Attach(AttachPoint& attachPoint) {
  StartCatchMove(attachPoint);
  if (HookVisual) {
    HookVisual->Attach();
  }
}

void HookHandler::Detach(AttachPoint* attachPoint) {
  if (attachPoint) {
    attachPoint->DeFix();
  }
  // Killed before the point's own Detach, so a catch still under way cannot make its joint after
  // the release.
  KillCatchMove();
  if (attachPoint) {
    attachPoint->Detach();
  }
  if (HookVisual) {
    HookVisual->Detach();
  }
}

void HookHandler::Describe(engine::TypeBuilder<HookHandler>& t) {
  t.Base<HeadHandler>();
  t.Field("HookVisual", &HookHandler::HookVisual, engine::Marker::GetChild);
}

}  // namespace game
