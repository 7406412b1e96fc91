#pragma once
// The attribution SDK, as a recording layer: a component that the SDK lives on, and its start
// with a configuration. Main thread only.
#include <optional>

#include "platform/core/component.h"
#include "platform/sdk/attribution_config.h"

namespace engine {

// The SDK's host component; the game adds it to a new, otherwise empty scene object.
class AttributionComponent : public Component {
 protected:
  void Awake() override;
};

class AttributionSdk {
 public:
  static void Start(const AttributionConfig& config);
  // The configuration of the last Start since program start (or Reset); empty before any.
  static std::optional<AttributionConfig> StartedConfig();

  // Back to the state at program start. For tests.
  static void Reset();
};

}  // namespace engine
