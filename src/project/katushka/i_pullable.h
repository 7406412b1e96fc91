#pragma once
// The face through which a rope is reeled in by hand.
namespace game {

class IPullable {
 public:
  virtual ~IPullable() = default;
  // Whether the rope holds something it can reel in.
  virtual bool IsPullable() = 0;
  virtual void StartPull() = 0;
  // One frame of reeling; `tear` halves the speed.
  virtual void Pull(bool tear) = 0;
  virtual void EndPull() = 0;
};

}  // namespace game
