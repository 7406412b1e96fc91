#pragma once
// Development provider (not installed by the handler): one red information line per report.
#include <string>

#include "template/analytics/i_analytics.h"

namespace framework {

class LoggerAnalytics final : public IAnalytics {
 public:
  void CustomEvent(const std::string& id) override;
  void LevelStart(std::int32_t index) override;
  void LevelFinish(std::int32_t index) override;
  void FailLevel(std::int32_t level) override;
  void Restart(std::int32_t level) override;
};

}  // namespace framework
