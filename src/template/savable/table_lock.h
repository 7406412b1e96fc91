#pragma once
// The store's lock between the main thread's changes and the autosave thread's copy. Held for a
// few nanoseconds by a save and for one copy of the tables by the writer, and almost never
// contended, so it costs one atomic exchange to take and a plain store to release (a mutex costs
// two atomic operations, which is most of a save).
#include <atomic>
#include <thread>

namespace framework {

class TableLock {
 public:
  void lock() {
    while (_held.exchange(true, std::memory_order_acquire)) {
      while (_held.load(std::memory_order_relaxed)) {
        std::this_thread::yield();  // the writer's copy takes microseconds
      }
    }
  }
  void unlock() { _held.store(false, std::memory_order_release); }

 private:
  std::atomic<bool> _held{false};
};

}  // namespace framework
