#pragma once
namespace framework {

// Told by a MissingDetector that the game was away (closed, suspended or stalled).
class IMissingHandler {
 public:
  virtual ~IMissingHandler() = default;
  virtual void OnMissing(double secondMissing) = 0;
};

}  // namespace framework
