/*
 * Records the publisher SDK's game, level and debug calls, and tracks whether the debugger overlay
 * counts as shown. That flag is the only state: it starts true, HideDebugger clears it and Reset
 * sets it again. The level methods do not check their order, so a complete or fail without a start
 * is recorded as given.
 */
#include "platform/sdk/publisher_sdk.h"

#include <atomic>

#include "platform/sdk/sdk_recorder.h"

namespace engine {
namespace {

constexpr std::string_view kSdk = "Publisher";
std::atomic<bool> gDebuggerShown{true};

// Shared by the level calls whose arguments are level, attempt and score, so that their recorded
// lines keep the same names and order.
void RecordLevel(std::string_view name, std::int32_t level, std::int32_t attempt,
                 std::optional<std::int32_t> score) {
  SdkRecorder::Record(kSdk, name,
                      {SdkArgument::Int("level", level), SdkArgument::Int("attempt", attempt),
                       SdkArgument::OptionalInt("score", score)});
}

}  // namespace

void PublisherSdk::GameStart() { SdkRecorder::Record(kSdk, "GameStart"); }

void PublisherSdk::HideDebugger() {
  gDebuggerShown = false;
  SdkRecorder::Record(kSdk, "HideDebugger");
}

// A plain query: unlike the other calls apart from Reset, it adds nothing to the recording.
bool PublisherSdk::IsDebuggerShown() { return gDebuggerShown.load(); }

void PublisherSdk::DebugEvent(std::string_view message) {
  SdkRecorder::Record(kSdk, "DebugEvent", {SdkArgument::Text("message", message)});
}

void PublisherSdk::LevelStart(std::int32_t level, std::int32_t attempt,
                              std::optional<std::int32_t> score) {
  RecordLevel("LevelStart", level, attempt, score);
}

void PublisherSdk::LevelComplete(std::int32_t level, std::int32_t attempt,
                                 std::optional<std::int32_t> score,
                                 std::optional<std::int32_t> reward) {
  // Builds its own list because of the extra reward. LevelComplete(3, 1) reads
  // "Publisher.LevelComplete(level=3, attempt=1, score=none, reward=none)".
  SdkRecorder::Record(
      kSdk, "LevelComplete",
      {SdkArgument::Int("level", level), SdkArgument::Int("attempt", attempt),
       SdkArgument::OptionalInt("score", score), SdkArgument::OptionalInt("reward", reward)});
}

void PublisherSdk::LevelFail(std::int32_t level, std::int32_t attempt,
                             std::optional<std::int32_t> score) {
  RecordLevel("LevelFail", level, attempt, score);
}

void PublisherSdk::LevelRestart(std::int32_t level, std::int32_t attempt,
                                std::optional<std::int32_t> score) {
  RecordLevel("LevelRestart", level, attempt, score);
}

void PublisherSdk::Reset() { gDebuggerShown = true; }

}  // namespace engine
