#pragma once
// The one way the game would show an ad. The provider is shared by every AdsSystem for the whole
// run: the first AdsSystem created installs it (Init), later ones, in later scenes, find it in
// place. Main thread only.
#include <functional>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/type_descriptor.h"
#include "template/ads/i_ads_provider.h"

namespace framework {

class AdsSystem : public engine::Component {
 public:
  // False while no provider is installed.
  bool IsAvailable();
  // Stops this component's previous show routine and starts a new one; `onFinish` (may be empty)
  // gets the result: false at once when no ad is available or the show cannot start here
  // (inactive object), otherwise the provider's result when it reports.
  void ShowAds(std::function<void(bool)> onFinish);

  // The installed provider; null at program start.
  static IAdsProvider* Provider() { return _adsProvider.get(); }

  static void Describe(engine::TypeBuilder<AdsSystem>& t) { t.Base<engine::Component>(); }

 protected:
  void Awake() override;
  // Installs the provider; a derived ads system overrides it to install a real network.
  virtual void Init();
  static void InstallProvider(std::unique_ptr<IAdsProvider> provider);

 private:
  engine::Routine ShowAdsRoutine(std::function<void(bool)> onFinish);

  static std::unique_ptr<IAdsProvider> _adsProvider;
  engine::RoutineHandle _current;
  unsigned _showRoutineRuns = 0;  // tells a refused start from one that ran
};

}  // namespace framework
