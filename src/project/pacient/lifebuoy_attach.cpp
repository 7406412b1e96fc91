#include "project/pacient/lifebuoy_attach.h"

#include "platform/core/log.h"
#include "project/attachments/attach_joints.h"
#include "project/pacient/pacient.h"

namespace game {

game::Pacient* LifebuoyAttach::Pacient() const { return _pacient.Get(); }
void LifebuoyAttach::SetPacient(game::Pacient* pacient) { _pacient = pacient; }

void LifebuoyAttach::OnSyncStart() { SetType(Data::AttachPointType::Lifebuoy); }

void LifebuoyAttach::Attach(engine::Rigidbody& attachObject) {
  SetIsFree(false);
  game::Pacient* pacient = _pacient.Get();
  if (!pacient) {
    engine::Log::Error("LifebuoyAttach on " + GetSceneObject().Path() +
                       ": no patient is linked, so the catch makes no joint");
    return;
  }
  pacient->OnAttachPull();
  // The shark told above may already have killed the patient and made the rope let go: a joint
  // made now would weld the lifebuoy to a head that has moved on.
  if (IsFree()) {
    return;
  }
  engine::FixedJoint& joint = GetSceneObject().AddComponent<engine::FixedJoint>();
  _joint = &joint;
  joint.SetConnectedBody(&attachObject);
  OnAttach.Invoke();
}

void LifebuoyAttach::Detach() {
  OnDetach.Invoke();
  AttachPoint::Fix();
  AttachJoints::DestroyJoint(_joint.Get());
  if (IsPullable()) {
    AttachPoint::DeFix();
  }
  SetIsFree(true);
}

void LifebuoyAttach::Describe(engine::TypeBuilder<LifebuoyAttach>& t) { t.Base<AttachPoint>(); }

}  // namespace game
