#pragma once
// A store's file reader and its autosave loop. The loop runs on its own worker thread: every
// 100 ms it compares the store's change counter with the one last written and, if newer, writes
// the whole store. A failed write is retried on every later pass, without logging. Dispose (and
// destruction) stops the loop and waits for it to end, a write in progress included; no final
// write is made.
//
// Where there are no threads (the browser without shared memory) the loop runs no worker: the
// front end calls PumpAll() from its main loop, and every started store makes the same pass on
// the same 100 ms rhythm there, on the main thread; nothing waits.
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

  // Main-loop mode: on by default only where there are no threads. Set it before stores start
  // (main thread).
  static void SetMainLoopPump(bool on);
  static bool MainLoopPump();
  // Main-loop mode: runs the pass of every started store whose 100 ms are up. Returns whether
  // any of them wrote its file. Main thread only.
  static bool PumpAll();

 private:
  void AutoSave();
  bool Pass();  // one autosave pass; true when it wrote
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
  bool _pumped = false;                             // started in main-loop mode
  std::chrono::steady_clock::time_point _nextPass;  // main-loop mode only
};

}  // namespace framework
