#pragma once
// One outside analytics service, seen through the four level reports and a free-form event.
// The level number is the player's level count (1 for the first level), not a build index.
#include <cstdint>
#include <string>

namespace framework {

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;

  virtual void CustomEvent(const std::string& id) = 0;
  virtual void LevelStart(std::int32_t index) = 0;
  virtual void LevelFinish(std::int32_t index) = 0;
  virtual void FailLevel(std::int32_t level) = 0;
  virtual void Restart(std::int32_t level) = 0;
};

}  // namespace framework
