#pragma once
// Gives plain objects a per-frame tick. Updaters are held by address, in registration order, and
// may be registered more than once; they must unregister before they go (MissingDetector does so
// itself, through Handle()). Main thread only.
#include <memory>
#include <vector>

#include "template/time/i_updater.h"

namespace framework {

class TimeService {
 public:
  // Empty once the service is gone.
  using Handle = std::weak_ptr<TimeService* const>;

  TimeService() = default;
  TimeService(const TimeService&) = delete;
  TimeService& operator=(const TimeService&) = delete;

  void Register(IUpdater& obj);
  // Removes the first registration of `obj`; nothing when absent.
  void UnRegister(IUpdater& obj);
  // Ticks every updater once. The length is read before every step: an updater registered during
  // the pass is ticked in it, and removing an entry makes the one after it miss this pass. An
  // updater that throws is logged and the pass goes on.
  void UpdateFromMono(float deltaTime);

  Handle GetHandle() const { return _self; }
  std::size_t Count() const { return _list.size(); }

 private:
  std::vector<IUpdater*> _list;
  std::shared_ptr<TimeService* const> _self = std::make_shared<TimeService* const>(this);
};

}  // namespace framework
