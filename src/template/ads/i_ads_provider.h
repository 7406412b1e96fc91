#pragma once
// An ad network behind the ads system. A provider reports the end of a show through `onFinish`
// (true: the ad was shown), on the main thread, once per ShowAds call.
#include <functional>

namespace framework {

class IAdsProvider {
 public:
  virtual ~IAdsProvider() = default;

  virtual void Init() = 0;
  // An ad can be shown now.
  virtual bool IsAvailable() = 0;
  // `onFinish` may be empty.
  virtual void ShowAds(std::function<void(bool)> onFinish) = 0;
};

}  // namespace framework
