/*
 * Writes each report to the engine log as one line made of the report's name and its level number
 * or id. It keeps no state and needs no set-up.
 */
#include "template/analytics/logger_analytics.h"

#include "platform/core/log.h"

namespace framework {
namespace {

// The markup colours the line red in the engine's log viewer.
void Red(const std::string& text) { engine::Log::Info("<color=red>" + text + "</color>"); }

}  // namespace

void LoggerAnalytics::CustomEvent(const std::string& id) { Red("Custom_" + id); }
// The number is not padded here: level 7 logs as LevelStart_7.
void LoggerAnalytics::LevelStart(std::int32_t index) { Red("LevelStart_" + std::to_string(index)); }
void LoggerAnalytics::LevelFinish(std::int32_t index) {
  Red("LevelFinish_" + std::to_string(index));
}
void LoggerAnalytics::FailLevel(std::int32_t level) { Red("FailLevel_" + std::to_string(level)); }
void LoggerAnalytics::Restart(std::int32_t level) { Red("Restart_" + std::to_string(level)); }

}  // namespace framework
