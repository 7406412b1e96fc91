#pragma once
// The game-analytics SDK: level reports become progression events named by the level string
// ("0003"). The SDK is initialised by the first provider of the program's run only.
#include <string>

#include "template/analytics/i_analytics.h"

namespace framework {

class AnalyticsSdkProvider final : public IAnalytics {
 public:
  AnalyticsSdkProvider();

  void CustomEvent(const std::string& id) override;
  void LevelStart(std::int32_t index) override;
  void LevelFinish(std::int32_t index) override;
  void FailLevel(std::int32_t level) override;
  void Restart(std::int32_t level) override;

  // At least four digits with leading zeros, sign first: 7 -> "0007", 12345 -> "12345",
  // -3 -> "-0003".
  static std::string LevelString(std::int32_t level);

  // Back to the program's start: the next provider initialises the SDK again. For tests.
  static void ResetRunState() { _wasInit = false; }

 private:
  // Main thread only, like every provider call.
  static inline bool _wasInit = false;
};

}  // namespace framework
