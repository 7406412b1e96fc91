#include "template/ads/ads_system.h"

#include <utility>

#include "template/ads/fake_ads_provider.h"

namespace framework {

std::unique_ptr<IAdsProvider> AdsSystem::_adsProvider;

void AdsSystem::Awake() {
  if (!_adsProvider) {
    Init();
  }
}

void AdsSystem::Init() { InstallProvider(std::make_unique<FakeAdsProvider>()); }

void AdsSystem::InstallProvider(std::unique_ptr<IAdsProvider> provider) {
  _adsProvider = std::move(provider);
  if (_adsProvider) {
    _adsProvider->Init();
  }
}

bool AdsSystem::IsAvailable() { return _adsProvider && _adsProvider->IsAvailable(); }

void AdsSystem::ShowAds(std::function<void(bool)> onFinish) {
  StopRoutine(_current);
  const unsigned runsBefore = _showRoutineRuns;
  _current = StartRoutine(ShowAdsRoutine(onFinish));
  // The engine refuses routines on inactive objects (and logs it); the caller still gets its
  // answer instead of waiting for one that never comes.
  if (_showRoutineRuns == runsBefore && onFinish) {
    onFinish(false);
  }
}

engine::Routine AdsSystem::ShowAdsRoutine(std::function<void(bool)> onFinish) {
  ++_showRoutineRuns;
  if (IsAvailable()) {
    _adsProvider->ShowAds([onFinish](bool success) {
      if (onFinish) {
        onFinish(success);
      }
    });
  } else if (onFinish) {
    onFinish(false);
  }
  co_return;
}

}  // namespace framework
