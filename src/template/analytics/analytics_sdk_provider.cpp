/*
 * Turns level reports into game-analytics progression events, with the level written as
 * zero-padded text. Construction initialises the SDK behind a static flag that all instances
 * share; each report then goes straight to the SDK's static calls, with nothing remembered in
 * between. A restart is the odd one, since it sends two events.
 */
#include "template/analytics/analytics_sdk_provider.h"

#include <cstdint>

#include "platform/sdk/game_analytics_sdk.h"

namespace framework {
namespace {

constexpr std::size_t kLevelDigits = 4;

}  // namespace

AnalyticsSdkProvider::AnalyticsSdkProvider() {
  // The flag goes up before the call, so initialisation is attempted once, whatever comes of it.
  if (!_wasInit) {
    _wasInit = true;
    engine::GameAnalyticsSdk::Initialize();
  }
}

std::string AnalyticsSdkProvider::LevelString(std::int32_t level) {
  // Widened first: the magnitude of the lowest value does not fit 32 bits.
  const std::int64_t wide = level;
  std::string digits = std::to_string(wide < 0 ? -wide : wide);
  // The guard keeps the unsigned subtraction from wrapping: 12345 has five digits, and 4 - 5 would
  // ask for a huge run of zeros.
  if (digits.size() < kLevelDigits) {
    digits.insert(0, kLevelDigits - digits.size(), '0');
  }
  return wide < 0 ? "-" + digits : digits;
}

void AnalyticsSdkProvider::CustomEvent(const std::string& id) {
  engine::GameAnalyticsSdk::AddDesignEvent(id);
}

void AnalyticsSdkProvider::LevelStart(std::int32_t index) {
  engine::GameAnalyticsSdk::AddProgressionEvent(engine::ProgressionStatus::Start,
                                                LevelString(index));
}

void AnalyticsSdkProvider::LevelFinish(std::int32_t index) {
  engine::GameAnalyticsSdk::AddProgressionEvent(engine::ProgressionStatus::Complete,
                                                LevelString(index));
}

void AnalyticsSdkProvider::FailLevel(std::int32_t level) {
  engine::GameAnalyticsSdk::AddProgressionEvent(engine::ProgressionStatus::Fail,
                                                LevelString(level));
}

void AnalyticsSdkProvider::Restart(std::int32_t level) {
  const std::string levelString = LevelString(level);
  // A restart also counts as a failed attempt: level 7 sends the design event "Restart_0007" and
  // then Fail for "0007".
  engine::GameAnalyticsSdk::AddDesignEvent("Restart_" + levelString);
  engine::GameAnalyticsSdk::AddProgressionEvent(engine::ProgressionStatus::Fail, levelString);
}

}  // namespace framework
