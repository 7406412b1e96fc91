/*
 * Passes level reports to the publisher SDK together with an attempt number kept in the engine's
 * preferences. A start raises the number before sending it, fail and restart send it unchanged,
 * and a finish sends it and then clears it. The preference is the only state, so all instances
 * share one count.
 */
#include "template/analytics/zelvan_studio_provider_v3.h"

#include <limits>

#include "platform/core/engine.h"
#include "platform/sdk/publisher_sdk.h"

namespace framework {
namespace {

constexpr const char* kAttemptKey = "Attempt";

}  // namespace

std::int32_t ZelvanStudioProviderV3::Attempt() {
  if (!engine::Engine::HasCurrent()) {
    return 0;
  }
  return engine::Engine::Current().GetPreferences().GetInt(kAttemptKey, 0);
}

void ZelvanStudioProviderV3::SetAttempt(std::int32_t value) {
  if (engine::Engine::HasCurrent()) {
    engine::Engine::Current().GetPreferences().SetInt(kAttemptKey, value);
  }
}

void ZelvanStudioProviderV3::CustomEvent(const std::string& id) {
  engine::PublisherSdk::DebugEvent(id);
}

void ZelvanStudioProviderV3::LevelStart(std::int32_t index) {
  // From a stored 0 the first start sends 1; after a fail, the second start sends 2.
  const std::int32_t attempt = Attempt();
  // A stored value at the top of the range stays there instead of overflowing.
  SetAttempt(attempt == std::numeric_limits<std::int32_t>::max() ? attempt : attempt + 1);
  // Read back rather than reused: without an engine the write is dropped and 0 is sent.
  engine::PublisherSdk::LevelStart(index, Attempt());
}

void ZelvanStudioProviderV3::LevelFinish(std::int32_t index) {
  // Sent before the reset, or every completion would report attempt 0.
  engine::PublisherSdk::LevelComplete(index, Attempt());
  SetAttempt(0);
}

void ZelvanStudioProviderV3::FailLevel(std::int32_t level) {
  engine::PublisherSdk::LevelFail(level, Attempt());
}

void ZelvanStudioProviderV3::Restart(std::int32_t level) {
  engine::PublisherSdk::LevelRestart(level, Attempt());
}

}  // namespace framework
