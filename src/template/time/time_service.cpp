/*
 * Keeps updaters as a plain list of addresses and calls them in order on each pass.
 */
#include "template/time/time_service.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/log.h"

namespace framework {

void TimeService::Register(IUpdater& obj) { _list.push_back(&obj); }

void TimeService::UnRegister(IUpdater& obj) {
  const auto found = std::find(_list.begin(), _list.end(), &obj);
  if (found != _list.end()) {
    _list.erase(found);
  }
}

void TimeService::UpdateFromMono(float deltaTime) {
  for (std::size_t i = 0; i < _list.size(); ++i) {
    // The try sits inside the loop, so a throw costs one updater its tick and the ones after it
    // still run.
    try {
      _list[i]->OnUpdate(deltaTime);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("Updater failed: ") + e.what());
    } catch (...) {
      engine::Log::Error("Updater failed with an unknown error");
    }
  }
}

}  // namespace framework
