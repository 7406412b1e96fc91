/*
 * Hands level events to each provider in the list that Awake fills. LevelStart always goes
 * through, while finish, fail and restart share Transition, which reports the first of them and
 * drops the rest until Awake runs again.
 */
#include "template/analytics/analytics_handler.h"

#include "template/analytics/analytics_sdk_provider.h"
#include "template/analytics/zelvan_studio_provider_v3.h"

namespace framework {

void AnalyticsHandler::Awake() {
  _wasSentTransition = false;
  // Clearing first keeps a repeated Awake from reporting everything twice.
  _providers.clear();
  _providers.push_back(std::make_unique<ZelvanStudioProviderV3>());
  _providers.push_back(std::make_unique<AnalyticsSdkProvider>());
}

template <class Report>
void AnalyticsHandler::Transition(Report report) {
  // After LevelFail(3), a Restart(3) is dropped here; LevelStart does not reset the flag.
  if (_wasSentTransition) {
    return;
  }
  for (const auto& provider : _providers) {
    report(*provider);
  }
  _wasSentTransition = true;
}

void AnalyticsHandler::LevelStart(std::int32_t index) {
  for (const auto& provider : _providers) {
    provider->LevelStart(index);
  }
}

void AnalyticsHandler::LevelFinish(std::int32_t index) {
  Transition([index](IAnalytics& p) { p.LevelFinish(index); });
}

void AnalyticsHandler::LevelFail(std::int32_t index) {
  Transition([index](IAnalytics& p) { p.FailLevel(index); });
}

void AnalyticsHandler::Restart(std::int32_t index) {
  Transition([index](IAnalytics& p) { p.Restart(index); });
}

void AnalyticsHandler::CustomEvent(const std::string& /*id*/) {}

}  // namespace framework
