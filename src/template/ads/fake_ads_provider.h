#pragma once
// The provider installed by default: no network behind it, every ad available and shown at once.
#include "template/ads/i_ads_provider.h"

namespace framework {

class FakeAdsProvider final : public IAdsProvider {
 public:
  void Init() override;
  bool IsAvailable() override;
  // Reports success inside the call.
  void ShowAds(std::function<void(bool)> onFinish) override;
};

}  // namespace framework
