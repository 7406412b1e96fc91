#pragma once
// The social SDK's app events (not installed by the handler). Every report logs the SDK's
// spent-credits event and then an event of its own, both carrying the level number.
#include <string>

#include "template/analytics/i_analytics.h"

namespace framework {

class ZelvanStudioProviderV2 final : public IAnalytics {
 public:
  // Initialises the social SDK, without callbacks, unless it already is.
  ZelvanStudioProviderV2();

  void CustomEvent(const std::string& id) override;
  void LevelStart(std::int32_t index) override;
  void LevelFinish(std::int32_t index) override;
  void FailLevel(std::int32_t level) override;
  void Restart(std::int32_t level) override;

 private:
  static void LogLevel(const char* eventName, std::int32_t level);
  // Kept for a provider that shows ads between levels; this one shows none.
  [[maybe_unused]] static void ShowAd() {}
};

}  // namespace framework
