/*
 * Runs a per-frame routine that turns the pointer into calls on a rope; the start and end signals
 * start and stop it. The rope picked by the press is kept in _movable, so later frames need no new
 * cast and the pointer may slip off the head during a drag.
 */
#include "project/core/system_input.h"

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "project/katushka/head_handler.h"
#include "project/katushka/root_handler.h"
#include "template/signal/signal_bus.h"

namespace game {
namespace {

// The first collider of the layer under the pointer, or none.
engine::Collider* CastUnderPointer(std::string_view layer) {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) {
    return nullptr;
  }
  const engine::Ray ray =
      camera->ScreenPointToRay(engine::Engine::Current().GetInput().PointerPosition());
  engine::RaycastHit hit;
  // The radius accepts a press slightly beside the target. The mask limits the cast to one layer,
  // so objects on other layers in front do not block it.
  if (!engine::Physics::SphereCast(ray, SystemInput::kCastRadius, SystemInput::kCastDistance,
                                   engine::LayerMask::GetMask({layer}), hit)) {
    return nullptr;
  }
  return hit.Collider.Get();
}

}  // namespace

void SystemInput::OnSyncStart() {
  if (!SignalBus) {
    return;
  }
  SignalBus->Sub(framework::Callback<Data::OnStartGame>(*this, &SystemInput::OnStartGame));
  SignalBus->Sub(framework::Callback<Data::OnEndGame>(*this, &SystemInput::OnEndGame));
}

void SystemInput::OnStartGame(Data::OnStartGame /*signal*/) { StartInput(); }

void SystemInput::OnEndGame(Data::OnEndGame /*signal*/) { StopInput(); }

void SystemInput::StartInput() { _readInputCor = StartRoutine(ReadInput()); }

void SystemInput::StopInput() { StopRoutine(_readInputCor); }

IMovable* SystemInput::CheckHook() const {
  engine::Collider* hit = CastUnderPointer("Hook");
  // The component is looked up on the hit collider's own scene object; a collider on the layer
  // without a HeadHandler gives none.
  HeadHandler* head = hit ? hit->GetSceneObject().GetComponent<HeadHandler>() : nullptr;
  return head ? head->Movable() : nullptr;
}

IPullable* SystemInput::CheckRoot() const {
  engine::Collider* hit = CastUnderPointer("Root");
  RootHandler* root = hit ? hit->GetSceneObject().GetComponent<RootHandler>() : nullptr;
  return root ? root->Pullable() : nullptr;
}

engine::Routine SystemInput::ReadInput() {
  while (true) {
    const engine::Input& input = engine::Engine::Current().GetInput();
    // At most one branch runs per frame, so the frame of the press only starts the drag and the
    // first Move comes on a later one.
    if (input.GetPointerDown()) {
      IMovable* movable = CheckHook();
      if (movable && movable->IsMovable()) {
        _movable = movable;
        movable->StartMove();
      }
    } else if (input.GetPointer()) {
      // Read through the Ref each frame, so a rope destroyed during the drag comes back empty and
      // is skipped.
      if (IMovable* movable = _movable.Get()) {
        movable->Move();
      }
    } else if (input.GetPointerUp()) {
      if (IMovable* movable = _movable.Get()) {
        movable->EndMove();
      }
      _movable.Reset();
    }
    // Reached on every pass, whichever branch ran; without this wait the loop would never give
    // control back to the engine.
    co_await engine::NextFrame{};
  }
}

void SystemInput::Describe(engine::TypeBuilder<SystemInput>& t) {
  t.Base<framework::InjectedMono>();
}

}  // namespace game
