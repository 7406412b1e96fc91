#include "project/pacient/pacient.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tweens.h"
#include "project/core/game_core.h"
#include "project/pacient/boat.h"
#include "project/pacient/lifebuoy_attach.h"

namespace game {

void Pacient::OnSyncStart() {
  if (GameCore) {
    GameCore->AddPacient(*this);
  }
  auto* lifebuoy = dynamic_cast<LifebuoyAttach*>(_attachPoint.Get());
  if (!lifebuoy) {
    // A scene error: the patient stays registered, its attach point unlinked.
    engine::Log::Error("Pacient on " + GetSceneObject().Path() +
                       ": its attach point must be a LifebuoyAttach, found " +
                       (_attachPoint ? _attachPoint->TypeName() : std::string("none")));
    return;
  }
  lifebuoy->SetPacient(this);
  // A swimmer is reeled and carried upright: a head spun by a drag or a scrape along a wall would
  // otherwise turn the body it is joined to upside down.
  if (engine::Rigidbody* body = lifebuoy->Body()) {
    body->SetConstraints(body->Constraints() | engine::RigidbodyConstraints::FreezeRotation);
  }
}

// LifebuoyAttach::Attach calls this before it makes its joint, so a listener that frees the point
// at once prevents the joint. Without a listener the catch simply goes on.
void Pacient::OnAttachPull() {
  AttachPoint* point = _attachPoint.Get();
  if (point && !_onAttach.IsEmpty() && _onAttach.HasReceiver()) {
    _onAttach.Invoke(*point);
  }
}

void Pacient::Kill() {
  IsFinished = true;
  if (_ragdoll) {
    _ragdoll->SetState(engine::RagdollState::Dead);
  }
}

void Pacient::ToBoat(std::function<void(AttachPoint*)> detach, engine::Vector3 handlerPos) {
  if (IsFinished) {
    return;
  }
  // Set before the routine starts: a second call is then ignored, and a shark in its lunge sees
  // the patient as finished and breaks off.
  IsFinished = true;
  _routine = StartRoutine(ToBoatCor(std::move(detach), handlerPos));
}

bool Pacient::CanCarry() const {
  // The chain names the first missing part; _boat has to be tested before its PacientPosition is
  // read.
  const char* missing = !_animator                ? "an animator"
                        : !_boat                  ? "an active Boat in the scene"
                        : !_boat->PacientPosition ? "the boat's PacientPosition"
                                                  : nullptr;
  if (missing) {
    engine::Log::Error("Pacient on " + GetSceneObject().Path() +
                       ": cannot be carried to the boat without " + missing);
  }
  return missing == nullptr;
}

engine::Routine Pacient::ToBoatCor(std::function<void(AttachPoint*)> detach,
                                   engine::Vector3 handlerPos) {
  if (!CanCarry()) {
    co_return;
  }
  // Held weakly: the body or the boat may go while the routine waits.
  engine::Ref<engine::Transform> transf = &_animator->GetTransform();
  float time = 0;
  const float animTime = kAnimTime;

  // Waits until the body is at most one unit below the handler: with the handler at y = 3 the
  // flight starts once the body reaches y = 2.
  while (transf && transf->Position().y < handlerPos.y - 1) {
    co_await engine::NextFrame{};
  }
  if (!transf || !_animator) {
    co_return;
  }
  _animator->SetTrigger("Fly");

  // Ten times the frame time makes this blend last about 0.1 s, or roughly five frames of 0.02 s.
  while (time < 1) {
    if (_ragdoll) {
      _ragdoll->SetPinWeight(time);
      _ragdoll->SetMappingWeight(1 - time);
    }
    time += GetScene().GetEngine().GetTime().DeltaTime() * 10;
    co_await engine::NextFrame{};
  }

  if (detach) {
    detach(_attachPoint.Get());
  }
  ReleaseRagdoll();
  // Detaching a pullable lifebuoy point makes it dynamic again, so Fix has to come after detach.
  if (_attachPoint) {
    _attachPoint->Fix();
  }

  if (!transf || !_boat || !_boat->PacientPosition) {
    co_return;
  }
  // Each rescued patient takes a place of its own on the boat.
  const engine::Ref<engine::Transform> place = _boat->TakePlace();
  engine::Transform& boatPoint = *place;
  engine::Tweens::Scale(*transf, boatPoint.LocalScale(), animTime);
  engine::Tweens::Rotate(*transf, boatPoint.EulerAngles(), animTime);
  engine::Tweens::Move(*transf, boatPoint.Position() + engine::Vector3{0, 2, -2}, animTime * 0.5f);
  co_await engine::Seconds{animTime * 0.5f};

  if (!transf || !place) {
    co_return;
  }
  engine::Tweens::Move(*transf, place->Position(), animTime * 0.5f);
  // The descent takes 0.9 s but the wait is only 0.36 s, so the victory and the report come while
  // the body is still settling.
  co_await engine::Seconds{animTime * 0.2f};

  if (_animator) {
    _animator->SetTrigger("Victory");
  }
  if (GameCore) {
    GameCore->OnPacientFinish(*this);
  }
  co_await engine::NextFrame{};
}

void Pacient::ReleaseRagdoll() {
  engine::RagdollController* ragdoll = _ragdoll.Get();
  if (!ragdoll) {
    return;
  }
  // Disabled before the check below, so the ragdoll is off even when its object must stay active.
  ragdoll->SetEnabled(false);
  engine::SceneObject& holder = ragdoll->GetSceneObject();
  // Deactivating the patient's own object (or a parent) would end this carry half-way.
  if (&holder == &GetSceneObject() || GetSceneObject().IsChildOf(holder)) {
    engine::Log::Error("Pacient on " + GetSceneObject().Path() +
                       ": the ragdoll controller must sit on a child object; it is disabled but "
                       "its object stays active");
    return;
  }
  holder.SetActive(false);
}

AttachPoint* Pacient::GetAttachPoint() const { return _attachPoint.Get(); }

void Pacient::Describe(engine::TypeBuilder<Pacient>& t) {
  t.Base<GameMono>();
  t.Field("_animator", &Pacient::_animator, engine::Marker::GetChild);
  t.Field("_ragdoll", &Pacient::_ragdoll, engine::Marker::GetChild);
  t.Field("_attachPoint", &Pacient::_attachPoint, engine::Marker::GetChild);
  t.Field("_boat", &Pacient::_boat, engine::Marker::Find);
}

}  // namespace game
