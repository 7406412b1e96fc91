#pragma once
// Notices that the game was away for more than a second and tells its handlers for how long. On
// every tick it compares the local wall clock with the stamp in the store's long table and then
// stores the clock as the new stamp, so a gap is reported once, on the first tick after it. Every
// tick is a change of the store, so its file is rewritten on every autosave pass.
#include <cstdint>
#include <vector>

#include "template/savable/savable_api.h"
#include "template/time/date_time.h"
#include "template/time/i_missing_handler.h"
#include "template/time/i_updater.h"
#include "template/time/time_service.h"

namespace framework {

class MissingDetector final : public IUpdater {
 public:
  static constexpr double ThresholdSeconds = 1.0;

  // Registers itself with `timeService`; unregisters on destruction if the service still exists.
  // `savableApi` must outlive the detector; `clock` defaults to the local wall clock.
  MissingDetector(SavableAPI& savableApi, TimeService& timeService, std::uint16_t saveId,
                  WallClock clock = DateTime::LocalNow);
  ~MissingDetector() override;
  MissingDetector(const MissingDetector&) = delete;
  MissingDetector& operator=(const MissingDetector&) = delete;

  // Handlers are held by address, in order, repeats allowed; unregister one before it goes.
  void Register(IMissingHandler& handler);
  void UnRegister(IMissingHandler& handler);  // its first registration

  void OnUpdate(float deltaTime) override;  // deltaTime is not used

 private:
  SavableAPI& _savableApi;
  std::uint16_t _id;
  std::vector<IMissingHandler*> _list;
  WallClock _clock;
  TimeService::Handle _timeService;
};

}  // namespace framework
