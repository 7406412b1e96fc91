#pragma once
// The social SDK, as a recording layer: initialisation, app activation and app events. Its state
// (initialised or not) lasts for the process run, as the real SDK's does. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

struct SocialInitCallbacks {
  std::function<void()> OnInitComplete;                    // empty: none
  std::function<void(bool isGameShown)> OnHideGame;        // empty: none
  std::function<void(const std::string&)> OnAuthResponse;  // empty: none
};

struct SocialParameter {
  std::string Key;
  std::variant<std::string, std::int32_t> Value;
};

class SocialSdk {
 public:
  // The SDK's predefined "spent credits" app event.
  static constexpr std::string_view SpentCreditsEvent = "spent_credits";

  static bool IsInitialized();
  // Initialises at once; the init-complete callback, when given, runs inside this call.
  static void Init(const SocialInitCallbacks& callbacks = {});
  static void ActivateApp();
  static void LogAppEvent(std::string_view eventName, float valueToSum,
                          const std::vector<SocialParameter>& parameters);

  // Back to the state at program start (not initialised). For tests.
  static void Reset();
};

}  // namespace engine
