#pragma once
// What the autosave thread sees of a store. Both operations are called from the autosave thread
// while the main thread changes the store, so both must be safe to call from any thread.
#include <cstdint>

#include "template/savable/data_source.h"

namespace framework {

class ISavableContainer {
 public:
  virtual ~ISavableContainer() = default;
  // Changes (saves and deletions) since the store was created.
  virtual std::uint64_t SavedTimes() const = 0;
  // A copy of the tables record taken at one moment: every count matches its arrays.
  virtual framework::DataSource DataSource() const = 0;
};

}  // namespace framework
