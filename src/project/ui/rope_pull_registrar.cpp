/*
 * Compares each rope's state with the overlay's list every frame instead of waiting for events.
 * AddRope ignores a rope it already holds, so calling it each frame adds no duplicates.
 */
#include "project/ui/rope_pull_registrar.h"

#include "platform/core/log.h"
#include "platform/core/type_descriptor.h"
#include "project/attachments/attach_point.h"
#include "project/katushka/rope_handler.h"

namespace game {

void RopePullRegistrar::OnSyncStart() {
  if (!_gameInfo) {
    engine::Log::Error("RopePullRegistrar on " + GetSceneObject().Path() +
                       ": no GameInfoUi on the same object; no rope is ever registered");
  }
}

void RopePullRegistrar::LateUpdate() {
  if (!_gameInfo) {
    return;
  }
  for (const engine::Ref<RopeHandler>& ref : _ropes) {
    RopeHandler* rope = ref.Get();
    // A destroyed rope is skipped here; GameInfoUi drops its own entry for it.
    if (!rope) {
      continue;
    }
    if (rope->IsReelingFree()) {
      _gameInfo->AddRope(*rope);
    } else if (_gameInfo->Holds(*rope)) {
      _gameInfo->RemoveRope(*rope);
    }
  }
}

void RopePullRegistrar::Describe(engine::TypeBuilder<RopePullRegistrar>& t) {
  t.Base<framework::InjectedMono>();
  t.Field("_gameInfo", &RopePullRegistrar::_gameInfo, engine::Marker::Get);
  t.Field("_ropes", &RopePullRegistrar::_ropes, engine::Marker::Find);
}

}  // namespace game
