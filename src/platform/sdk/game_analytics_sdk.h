#pragma once
// The game-analytics SDK, as a recording layer: initialisation, progression events and design
// events. Main thread only.
#include <string_view>

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };

class GameAnalyticsSdk {
 public:
  static void Initialize();
  // How often Initialize was called since program start (or Reset); the game calls it once a run.
  static int InitializeCount();

  static void AddProgressionEvent(ProgressionStatus status, std::string_view progression01);
  static void AddDesignEvent(std::string_view eventId);

  // Back to the state at program start. For tests.
  static void Reset();
};

std::string_view ToString(ProgressionStatus status);

}  // namespace engine
