#pragma once
// The face through which the input router drags a rope.
namespace game {

class IMovable {
 public:
  virtual ~IMovable() = default;
  // Whether a press may start dragging the rope now.
  virtual bool IsMovable() = 0;
  // Whether the rope holds an attach point that a drag would release.
  virtual bool IsDetachable() = 0;
  virtual void StartMove() = 0;  // the finger went down on the head
  virtual void Move() = 0;       // once per frame while the finger stays down
  virtual void EndMove() = 0;    // the finger was lifted
};

}  // namespace game
