/*
 * Calls a non-empty callback with true before ShowAds returns, and keeps no state.
 */
#include "template/ads/fake_ads_provider.h"

namespace framework {

void FakeAdsProvider::Init() {}

bool FakeAdsProvider::IsAvailable() { return true; }

void FakeAdsProvider::ShowAds(std::function<void(bool)> onFinish) {
  if (onFinish) {
    onFinish(true);
  }
}

}  // namespace framework
