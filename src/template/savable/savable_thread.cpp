#include "template/savable/savable_thread.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <set>
#include <vector>

#include "platform/core/log.h"
#include "template/savable/save_file_format.h"

namespace framework {
namespace {

// Stores still open when the program exits normally get their final write from here.
struct OpenStores {
  std::mutex Lock;
  std::set<SavableThread*> Threads;
};

OpenStores& Open() {
  static OpenStores* stores = [] {
    auto* s = new OpenStores();  // never destroyed: exit handlers may run after statics go
    std::atexit([] {
      std::set<SavableThread*> left;
      {
        // The set is copied because Dispose takes this same lock to erase its store: calling it
        // with the lock held would deadlock, and the erase would upset a loop over the set itself.
        std::lock_guard lock(Open().Lock);
        left = Open().Threads;
      }
      for (SavableThread* thread : left) {
        thread->Dispose();
      }
    });
    return s;
  }();
  return *stores;
}

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
bool gMainLoopPump = true;
#else
bool gMainLoopPump = false;
#endif
std::vector<SavableThread*> gPumped;  // started stores in main-loop mode (main thread only)

}  // namespace

void SavableThread::SetMainLoopPump(bool on) { gMainLoopPump = on; }

bool SavableThread::MainLoopPump() { return gMainLoopPump; }

bool SavableThread::PumpAll(bool now) {
  const auto time = std::chrono::steady_clock::now();
  bool wrote = false;
  for (std::size_t i = 0; i < gPumped.size(); ++i) {
    SavableThread* store = gPumped[i];
    if (now || time >= store->_nextPass) {
      // Counted from now, not from the missed deadline, so a late pump causes no burst: due at 100
      // ms but pumped at 350 ms, the next pass is due at 450 ms.
      store->_nextPass = time + PassInterval;
      // The call stands left of the ||, so a store still gets its pass after an earlier one has
      // written.
      wrote = store->WriteIfChanged() || wrote;
    }
  }
  return wrote;
}

SavableThread::SavableThread(SavableContext context, std::shared_ptr<IFileInterface> file,
                             ISavableContainer& container)
    : _file(std::move(file)), _context(std::move(context)), _container(container) {}

SavableThread::~SavableThread() { Dispose(); }

DataSource SavableThread::ReadFile(DataSource dataSource) {
  const std::vector<std::uint8_t> bytes = _file->ReadBytes(_context.SourceFilePath);
  return SaveFileFormat::Read(bytes, std::move(dataSource));
}

void SavableThread::StartAutoSave() {
  if (_isAutoSave) {
    engine::Log::Warning("Thread is already started");
    return;
  }
  // Assigning to a std::thread that is still joinable ends the program, so an earlier worker is
  // joined first.
  if (_worker.joinable()) {
    _worker.join();
  }
  _disposed = false;
  {
    OpenStores& open = Open();
    std::lock_guard lock(open.Lock);
    open.Threads.insert(this);
  }
  // Set before the worker starts, since AutoSave would otherwise see false and return at once.
  _isAutoSave = true;
  if (gMainLoopPump) {
    _pumped = true;
    _nextPass = std::chrono::steady_clock::now();  // the first pass runs at the next pump
    gPumped.push_back(this);
    return;
  }
  _worker = std::thread([this] { AutoSave(); });
}

void SavableThread::Dispose() {
  {
    // Under the lock, so the loop cannot miss the wake-up between its check and its wait.
    std::lock_guard lock(_wakeLock);
    _isAutoSave = false;
  }
  _wake.notify_all();
  if (_pumped) {
    _pumped = false;
    gPumped.erase(std::remove(gPumped.begin(), gPumped.end(), this), gPumped.end());
  }
  // A thread cannot join itself, so a call from the worker skips the wait.
  if (_worker.joinable() && _worker.get_id() != std::this_thread::get_id()) {
    _worker.join();
  }
  {
    OpenStores& open = Open();
    std::lock_guard lock(open.Lock);
    open.Threads.erase(this);
  }
  if (!_disposed.exchange(true)) {
    WriteIfChanged();  // what changed since the loop's last pass
  }
}

bool SavableThread::WriteIfChanged() {
  std::unique_lock lock(_writeLock);
  const std::uint64_t savedTimes = _container.SavedTimes();
  if (savedTimes <= _currentSaveTime) {
    return false;
  }
  std::string reason;
  try {
    WriteFile();
  } catch (const std::exception& e) {
    reason = e.what();
  } catch (...) {
    reason = "unknown error";
  }
  bool changed = false;
  if (!reason.empty()) {
    _currentSaveTime = 0;  // the next pass writes again
    if (!_failing) {
      _failing = true;
      engine::Log::Error("Cannot save \"" + _context.SourceFilePath + "\": " + reason +
                         " (retrying on every pass)");
    }
    changed = reason != _problem;
    _problem = reason;
  } else {
    _currentSaveTime = savedTimes;
    if (_failing) {
      _failing = false;
      _problem.clear();
      changed = true;
      engine::Log::Info("Saving \"" + _context.SourceFilePath + "\" works again");
    }
  }
  if (changed && _onWriteProblem) {
    // Told outside the lock, so the owner may ask WriteProblem() from its callback.
    const std::function<void(const std::string&)> tell = _onWriteProblem;
    const std::string problem = _problem;
    lock.unlock();
    tell(problem);
  }
  return reason.empty();
}

std::string SavableThread::WriteProblem() const {
  std::lock_guard lock(_writeLock);
  return _problem;
}

void SavableThread::SetOnWriteProblem(std::function<void(const std::string&)> callback) {
  std::lock_guard lock(_writeLock);
  _onWriteProblem = std::move(callback);
}

void SavableThread::AutoSave() {
  while (_isAutoSave) {
    WriteIfChanged();
    WaitForNextPass();
  }
}

void SavableThread::WaitForNextPass() {
  std::unique_lock lock(_wakeLock);
  // The condition is tested before sleeping and after each wake-up, so a stop already requested
  // returns at once and a spurious wake-up does not shorten the pause.
  _wake.wait_for(lock, PassInterval, [this] { return !_isAutoSave; });
}

void SavableThread::WriteFile() {
  // The bytes are complete before the file is touched, so an exception while building them leaves
  // it as it was.
  const std::vector<std::uint8_t> bytes = SaveFileFormat::Write(_container.DataSource());
  _file->WriteBytes(_context.SourceFilePath, bytes);
}

}  // namespace framework
