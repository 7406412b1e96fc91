#pragma once
// The publisher's analytics SDK. Counts the level starts since the last completed level in the
// stored preference "Attempt" (default 0), so the count survives scenes and app restarts.
#include "template/analytics/i_analytics.h"

namespace framework {

class ZelvanStudioProviderV3 final : public IAnalytics {
 public:
  void CustomEvent(const std::string& id) override;
  void LevelStart(std::int32_t index) override;
  void LevelFinish(std::int32_t index) override;
  void FailLevel(std::int32_t level) override;
  void Restart(std::int32_t level) override;

 private:
  // Read and written through the current engine's stored preferences; 0 without an engine.
  static std::int32_t Attempt();
  static void SetAttempt(std::int32_t value);
};

}  // namespace framework
