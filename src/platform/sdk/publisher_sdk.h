#pragma once
// The publisher's analytics SDK with its debugger overlay, as a recording layer. Level events
// carry the level number and the attempt number; score and reward are optional and the game
// sends none. Main thread only.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

class PublisherSdk {
 public:
  static void GameStart();
  static void HideDebugger();
  // Whether the debugger overlay is on screen: shown from program start until HideDebugger.
  static bool IsDebuggerShown();

  static void DebugEvent(std::string_view message);
  static void LevelStart(std::int32_t level, std::int32_t attempt,
                         std::optional<std::int32_t> score = std::nullopt);
  static void LevelComplete(std::int32_t level, std::int32_t attempt,
                            std::optional<std::int32_t> score = std::nullopt,
                            std::optional<std::int32_t> reward = std::nullopt);
  static void LevelFail(std::int32_t level, std::int32_t attempt,
                        std::optional<std::int32_t> score = std::nullopt);
  static void LevelRestart(std::int32_t level, std::int32_t attempt,
                           std::optional<std::int32_t> score = std::nullopt);

  // Back to the state at program start (debugger shown). For tests.
  static void Reset();
};

}  // namespace engine
