/*
 * Turns game-analytics calls into SdkRecorder entries and counts the initialisations. The counter
 * is the only state here, and the event methods do not consult it, so an event sent before
 * Initialize is recorded like any other.
 */
#include "platform/sdk/game_analytics_sdk.h"

#include <atomic>

#include "platform/sdk/sdk_recorder.h"

namespace engine {
namespace {

constexpr std::string_view kSdk = "GameAnalytics";
std::atomic<int> gInitializeCount{0};

}  // namespace

std::string_view ToString(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "start";
    case ProgressionStatus::Complete:
      return "complete";
    case ProgressionStatus::Fail:
      return "fail";
  }
  return "?";
}

// Repeated calls are neither merged nor refused: two calls give a count of 2 and two recorded
// entries.
void GameAnalyticsSdk::Initialize() {
  ++gInitializeCount;
  SdkRecorder::Record(kSdk, "Initialize");
}

int GameAnalyticsSdk::InitializeCount() { return gInitializeCount.load(); }

void GameAnalyticsSdk::AddProgressionEvent(ProgressionStatus status,
                                           std::string_view progression01) {
  SdkRecorder::Record(kSdk, "AddProgressionEvent",
                      {SdkArgument::Text("status", ToString(status)),
                       SdkArgument::Text("progression01", progression01)});
}

void GameAnalyticsSdk::AddDesignEvent(std::string_view eventId) {
  SdkRecorder::Record(kSdk, "AddDesignEvent", {SdkArgument::Text("eventId", eventId)});
}

// Clears the counter alone; recorded calls stay until SdkRecorder::Clear.
void GameAnalyticsSdk::Reset() { gInitializeCount = 0; }

}  // namespace engine
