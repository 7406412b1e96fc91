#pragma once
// The attach point of a patient's lifebuoy: caught only by lifebuoy heads, held by a fixed joint.
// Its patient is linked by that patient's start hook; the rope handler finds the patient here.
#include "platform/physics/fixed_joint.h"
#include "project/attachments/attach_point.h"

namespace game {

class Pacient;

class LifebuoyAttach : public AttachPoint {
 public:
  // The patient that wears the lifebuoy; set by that patient's start hook. May be empty.
  game::Pacient* Pacient() const;
  void SetPacient(game::Pacient* pacient);

  // Sets the kind to Lifebuoy; no sleep check.
  void OnSyncStart() override;
  // Taken; the patient tells its shark; a fixed joint to `attachObject`; OnAttach. Without a
  // linked patient the catch stops after the point is taken (logged, no joint).
  void Attach(engine::Rigidbody& attachObject) override;
  // OnDetach; kinematic; the joint goes; dynamic again if pullable; free.
  void Detach() override;

  // The joint made by the last catch, or nullptr once destroyed.
  engine::FixedJoint* Joint() const { return _joint.Get(); }

  static void Describe(engine::TypeBuilder<LifebuoyAttach>& t);

 private:
  engine::Ref<game::Pacient> _pacient;
  engine::Ref<engine::FixedJoint> _joint;
};

}  // namespace game
