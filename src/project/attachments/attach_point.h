#pragma once
// A place a rope head of the same kind can catch. On the catch the point joins the head's body
// to its own with a joint; on release the joint goes. Between catches it tells whether it may
// be caught (free and almost still) and whether the rope may drag it (nothing lies on it).
#include <functional>

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/physics/rigidbody.h"
#include "project/configs/data.h"
#include "template/di/injected_mono.h"

namespace game {

class CollisionPointManager;

class AttachPoint : public framework::InjectedMono {
 public:
  // Speed (units/s) from which a point counts as moving and cannot be caught.
  static constexpr float kAttachableSpeed = 0.4f;

  Data::AttachPointType Type() const { return _type; }
  void SetType(Data::AttachPointType type) { _type = type; }
  bool IsFree() const { return _isFree; }
  void SetIsFree(bool isFree) { _isFree = isFree; }
  // Only with a manager whose collision points are all clear.
  bool IsPullable() const;
  // Free and moving strictly slower than kAttachableSpeed.
  bool IsAttachable() const;

  // The point's own body, the one its joint holds; may be empty.
  engine::Rigidbody* Body() const { return Rigidbody.Get(); }

  // Makes the rope that made the last catch let go; assigned on every catch, never cleared.
  std::function<void()> DetachRope;

  // Where a head's catch move ends: the point's own position unless the kind says otherwise.
  virtual engine::Vector3 GripPosition() const;

  virtual void Fix();
  virtual void DeFix();
  // The settle check; the base ends at once.
  virtual engine::Routine ToSleep();
  // Joins `attachObject` (the head's body); called when the head's catch move ends.
  virtual void Attach(engine::Rigidbody& attachObject) = 0;
  virtual void Detach() = 0;

  static void Describe(engine::TypeBuilder<AttachPoint>& t);

 protected:
  void StartCheckSleep();
  void StopCheckToSleep();

  engine::Ref<engine::Rigidbody> Rigidbody;  // Get: the point's own body
  engine::Event OnAttach;                    // editor: after a joint was made
  engine::Event OnDetach;                    // editor: when a release begins
  engine::Vector3 StartRot;                  // world Euler angles at level start

 private:
  engine::Ref<CollisionPointManager> _collisionPoints;  // editor; may be empty
  Data::AttachPointType _type = Data::AttachPointType::Hook;
  bool _isFree = true;
  engine::RoutineHandle _routine;
};

}  // namespace game
