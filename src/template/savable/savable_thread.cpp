#include "template/savable/savable_thread.h"

#include "platform/core/log.h"
#include "template/savable/save_file_format.h"

namespace framework {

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
  _worker = std::thread([this] { AutoSave(); });
}

void SavableThread::Dispose() {
  {
    // Under the lock, so the loop cannot miss the wake-up between its check and its wait.
    std::lock_guard lock(_wakeLock);
    _isAutoSave = false;
  }
  _wake.notify_all();
  if (_worker.joinable() && _worker.get_id() != std::this_thread::get_id()) {
    _worker.join();
  }
}

void SavableThread::AutoSave() {
  while (_isAutoSave) {
    const std::uint64_t savedTimes = _container.SavedTimes();
    if (savedTimes > _currentSaveTime) {
      try {
        WriteFile();
        _currentSaveTime = savedTimes;
      } catch (...) {
        _currentSaveTime = 0;  // the next pass writes again
      }
    }
    WaitForNextPass();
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
