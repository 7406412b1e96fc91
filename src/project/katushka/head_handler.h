#pragma once
// The free end of a rope, dragged by a finger through the vertical plane it rests in. On release
// it finds the nearest attach point of its own kind in reach; a catch is a short move onto the
// point that ends in the point's joint. The head's scene object carries this component, its
// rigid body, its character controller and a collider on the layer "Hook".
#include <vector>

#include "platform/core/camera.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween.h"
#include "project/configs/data.h"
#include "project/core/game_mono.h"
#include "project/katushka/i_movable.h"
#include "template/di/injected_mono.h"

namespace game {

class AttachPoint;

class HeadHandler : public GameMono {
 public:
  // Length of the catch move onto the point, seconds.
  static constexpr float kCatchMoveSeconds = 0.1f;

  // The rope that owns this head; empty before Init.
  IMovable* Movable() const { return _movable.Get(); }
  Data::AttachPointType Type() const { return _type; }
  const Data::PosRot& IdlePose() const { return IdlePosRot; }

  // Called once by the rope handler's start hook.
  void Init(IMovable& movable);
  void StartMove();
  // One frame of dragging towards the pointer.
  void Move();
  void EndMove();
  void StartPull();
  // True while the catch move onto a point runs (its joint is not made yet).
  bool IsCatching() const { return MoveTween.IsActive(); }
  // The nearest attach point of this head's kind in the plane, if it is in reach in 3-D.
  AttachPoint* CheckAttachPoint() const;

  virtual void Init() = 0;
  virtual void Attach(AttachPoint& attachPoint) = 0;
  // `attachPoint` may be empty (a point destroyed meanwhile): only the head's own steps run.
  virtual void Detach(AttachPoint* attachPoint) = 0;

  static void Describe(engine::TypeBuilder<HeadHandler>& t);

 protected:
  void SetType(Data::AttachPointType type) { _type = type; }
  // Kills a running catch move and starts the move onto `attachPoint`, ending in its joint.
  void StartCatchMove(AttachPoint& attachPoint);
  void KillCatchMove() { MoveTween.Kill(); }

  engine::Ref<engine::Camera> Camera;
  engine::Ref<engine::Transform> Transform;
  engine::Ref<engine::Rigidbody> Rigidbody;
  Data::PosRot IdlePosRot;
  engine::Tween MoveTween;
  std::vector<engine::Ref<AttachPoint>> AttachPoints;  // Find: the active points at creation

 private:
  engine::Ref<IMovable> _movable;
  Data::AttachPointType _type = Data::AttachPointType::Hook;
  engine::Ref<engine::CharacterController> _controller;  // Get
  engine::Ref<engine::Rigidbody> _passThrough;           // the body of the point caught last
};

}  // namespace game
