#include "template/savable/savable_thread.h"

#include <algorithm>
#include <vector>

#include "platform/core/log.h"
#include "template/savable/save_file_format.h"

namespace framework {
namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
bool gMainLoopPump = true;
#else
bool gMainLoopPump = false;
#endif
std::vector<SavableThread*> gPumped;  // started stores in main-loop mode

}  // namespace

void SavableThread::SetMainLoopPump(bool on) { gMainLoopPump = on; }

bool SavableThread::MainLoopPump() { return gMainLoopPump; }

bool SavableThread::PumpAll() {
  const auto now = std::chrono::steady_clock::now();
  bool wrote = false;
  // By index: a pass may not add or remove stores, but stay safe if one ever does.
  for (std::size_t i = 0; i < gPumped.size(); ++i) {
    SavableThread* store = gPumped[i];
    if (now >= store->_nextPass) {
      store->_nextPass = now + PassInterval;
      wrote = store->Pass() || wrote;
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
  if (_worker.joinable()) {
    _worker.join();
  }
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
  if (_worker.joinable() && _worker.get_id() != std::this_thread::get_id()) {
    _worker.join();
  }
}

void SavableThread::AutoSave() {
  while (_isAutoSave) {
    Pass();
    WaitForNextPass();
  }
}

bool SavableThread::Pass() {
  const std::uint64_t savedTimes = _container.SavedTimes();
  if (savedTimes <= _currentSaveTime) {
    return false;
  }
  try {
    WriteFile();
    _currentSaveTime = savedTimes;
    return true;
  } catch (...) {
    _currentSaveTime = 0;  // the next pass writes again
    return false;
  }
}

void SavableThread::WaitForNextPass() {
  std::unique_lock lock(_wakeLock);
  _wake.wait_for(lock, PassInterval, [this] { return !_isAutoSave; });
}

void SavableThread::WriteFile() {
  const std::vector<std::uint8_t> bytes = SaveFileFormat::Write(_container.DataSource());
  _file->WriteBytes(_context.SourceFilePath, bytes);
}

}  // namespace framework
