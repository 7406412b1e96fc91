#pragma once
// A store's file reader and its autosave loop. The loop runs on its own worker thread: every
// 100 ms it compares the store's change counter with the one last written and, if newer, writes
// the whole store. A failed write is retried on every later pass, without logging. Dispose (and
// destruction) stops the loop and waits for it to end, a write in progress included; no final
// write is made.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "template/savable/data_source.h"
#include "template/savable/file_interface.h"
#include "template/savable/savable_container.h"
#include "template/savable/savable_context.h"

namespace framework {

class SavableThread {
 public:
  static constexpr std::chrono::milliseconds PassInterval{100};

  // `container` must outlive the loop: its owner disposes this object before it goes.
  SavableThread(SavableContext context, std::shared_ptr<IFileInterface> file,
                ISavableContainer& container);
  ~SavableThread();
  SavableThread(const SavableThread&) = delete;
  SavableThread& operator=(const SavableThread&) = delete;

  // Reads the file into `dataSource`'s tables. Throws SaveFileError (unreadable or cut file).
  DataSource ReadFile(DataSource dataSource);
  // Starts the loop; a second call only warns.
  void StartAutoSave();
  // Stops the loop and returns once it has ended. Safe to call more than once.
  void Dispose();

 private:
  void AutoSave();
  void WriteFile();
  void WaitForNextPass();

  std::shared_ptr<IFileInterface> _file;
  SavableContext _context;
  ISavableContainer& _container;
  std::uint64_t _currentSaveTime = 0;  // autosave thread only
  std::atomic<bool> _isAutoSave{false};
  std::mutex _wakeLock;
  std::condition_variable _wake;
  std::thread _worker;
};

}  // namespace framework
