#pragma once
// A store's file reader and its autosave loop. The loop runs on its own worker thread: every
// 100 ms it calls WriteIfChanged, which compares the store's change counter with the one last
// written and, if newer, writes the whole store. A failed write is retried on every later pass;
// the first failure of a run of failures is logged as an error and the recovery as information,
// once each. Dispose (and destruction, and the program's normal exit for a store still open)
// stops the loop, waits for it to end, a write in progress included, and then makes a final
// write of what changed since. The store's owner learns of a failing write through
// WriteProblem() (read on any thread) or the OnWriteProblem callback (called on the writing
// thread when a run of failures begins, with the reason, and when it ends, with "").
//
// Where there are no threads (the browser without shared memory) the loop runs no worker: the
// front end calls PumpAll() from its main loop, and every started store makes the same pass on
// the same 100 ms rhythm there, on the main thread; nothing waits.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "template/savable/data_source.h"
#include "template/savable/i_file_interface.h"
#include "template/savable/i_savable_container.h"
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
  // Stops the loop, returns once it has ended and makes the final write. Safe to call more
  // than once; only the first call writes.
  void Dispose();
  // The one write path: writes when the store changed since the last successful write. Any
  // thread; writes never overlap. Returns whether it wrote.
  bool WriteIfChanged();
  // Why the last write failed; empty while writes work.
  std::string WriteProblem() const;
  // Set before the loop starts; called on the writing thread (the worker, or the main loop).
  void SetOnWriteProblem(std::function<void(const std::string& problem)> callback);

  // Main-loop mode: on by default only where there are no threads. Set it before stores start
  // (main thread).
  static void SetMainLoopPump(bool on);
  static bool MainLoopPump();
  // Main-loop mode: runs the pass of every started store whose 100 ms are up (with `now`, of
  // every started store: the page is going away). Returns whether any of them wrote its file.
  // Main thread only.
  static bool PumpAll(bool now = false);

 private:
  void AutoSave();
  void WriteFile();
  void WaitForNextPass();

  std::shared_ptr<IFileInterface> _file;
  SavableContext _context;
  ISavableContainer& _container;
  mutable std::mutex _writeLock;       // one write at a time; guards the four fields below
  std::uint64_t _currentSaveTime = 0;  // the counter at the last successful write
  bool _failing = false;               // the last write failed (logged once)
  std::string _problem;                // why, while failing
  std::function<void(const std::string&)> _onWriteProblem;
  std::atomic<bool> _isAutoSave{false};
  std::atomic<bool> _disposed{true};  // until started: a store that never ran writes nothing
  std::mutex _wakeLock;
  std::condition_variable _wake;
  std::thread _worker;
  bool _pumped = false;                             // started in main-loop mode
  std::chrono::steady_clock::time_point _nextPass;  // main-loop mode only
};

}  // namespace framework
