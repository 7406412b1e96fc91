/*
 * Sends reports to the social SDK as app events. The four level reports share LogLevel, while a
 * custom event logs the spent-credits event alone. The constructor leaves an SDK that is already
 * initialised as it is.
 */
#include "template/analytics/zelvan_studio_provider_v2.h"

#include <vector>

#include "platform/sdk/social_sdk.h"

namespace framework {
namespace {

constexpr float kSpentCredits = 1.0f;

}  // namespace

ZelvanStudioProviderV2::ZelvanStudioProviderV2() {
  if (!engine::SocialSdk::IsInitialized()) {
    engine::SocialSdk::Init({});
  }
}

void ZelvanStudioProviderV2::CustomEvent(const std::string& id) {
  // The id travels only as the value of "param"; the event name is the same for every id.
  const std::vector<engine::SocialParameter> parameters{{"param", id}};
  engine::SocialSdk::LogAppEvent(engine::SocialSdk::SpentCreditsEvent, kSpentCredits, parameters);
}

void ZelvanStudioProviderV2::LevelStart(std::int32_t index) { LogLevel("level_start", index); }
void ZelvanStudioProviderV2::LevelFinish(std::int32_t index) { LogLevel("level_finish", index); }
void ZelvanStudioProviderV2::FailLevel(std::int32_t level) { LogLevel("level_fail", level); }
void ZelvanStudioProviderV2::Restart(std::int32_t level) { LogLevel("level_restart", level); }

void ZelvanStudioProviderV2::LogLevel(const char* eventName, std::int32_t level) {
  const std::vector<engine::SocialParameter> parameters{{"level", level}};
  engine::SocialSdk::LogAppEvent(engine::SocialSdk::SpentCreditsEvent, kSpentCredits, parameters);
  // Starting level 7 gives a spent-credits event of value 1, then "level_start" of value 7.
  engine::SocialSdk::LogAppEvent(eventName, static_cast<float>(level), parameters);
}

}  // namespace framework
