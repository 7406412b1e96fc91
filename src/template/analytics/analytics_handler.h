#pragma once
// The fan-out of level reports to the installed analytics providers, on the system root of
// every scene. Of finish, fail and restart only the first of the scene goes out (the handler
// lives as long as its scene); level starts always go out. Custom events reach no provider.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_descriptor.h"
#include "template/analytics/i_analytics.h"

namespace framework {

class AnalyticsHandler : public engine::Component {
 public:
  void LevelStart(std::int32_t index);
  void LevelFinish(std::int32_t index);
  void LevelFail(std::int32_t index);
  void Restart(std::int32_t index);
  void CustomEvent(const std::string& id);

  // Empty until the creation callback has built them; reports before that reach no provider.
  const std::vector<std::unique_ptr<IAnalytics>>& Providers() const { return _providers; }
  bool WasSentTransition() const { return _wasSentTransition; }

  static void Describe(engine::TypeBuilder<AnalyticsHandler>& t) { t.Base<engine::Component>(); }

 protected:
  void Awake() override;

 private:
  // Passes one finish, fail or restart on unless one has gone out in this scene already.
  template <class Report>
  void Transition(Report report);

  std::vector<std::unique_ptr<IAnalytics>> _providers;
  bool _wasSentTransition = false;
};

}  // namespace framework
