#pragma once
// A small persistent store of typed values under 16-bit ids: seven tables (int, unsigned int,
// long, unsigned long, float, double, string). The file is read once, at construction; from then
// on the autosave thread writes the whole store back within about 100 ms of a change.
//
// Every operation is for the main thread. The autosave thread copies the tables record under a
// short lock; the arrays themselves are never changed once published (data_source.h), so the copy
// agrees with itself and the write runs without holding the lock.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "template/savable/data_source.h"
#include "template/savable/file_interface.h"
#include "template/savable/savable_container.h"
#include "template/savable/savable_context.h"
#include "template/savable/savable_thread.h"

namespace framework {

class SavableAPI final : public ISavableContainer {
 public:
  // Reads the file at `context.SourceFilePath` through `file` and starts the autosave thread.
  // Throws SaveFileError when the file exists but cannot be read or is cut inside an int or a
  // string: reading it as empty would overwrite the player's data at the first save.
  SavableAPI(SavableContext context, std::shared_ptr<IFileInterface> file);
  ~SavableAPI() override;  // disposes
  SavableAPI(const SavableAPI&) = delete;
  SavableAPI& operator=(const SavableAPI&) = delete;

  // Saves and deletions since construction (reads that store a default do not count).
  std::uint64_t SavedTimes() const override;
  // A copy of the record; it shares the arrays, which are never changed in place.
  framework::DataSource DataSource() const override;
  // Stops the autosave thread and waits for it; later changes are not written.
  void Dispose();

  SavableArray<std::uint16_t> GetAllIdsOfString() const;

  // Save: insert or replace. Delete: remove if present (counts as a change in any case).
  // Get: the stored value, or the default, which is then stored without counting as a change.
  void SaveInt(std::uint16_t id, std::int32_t value);
  void DeleteInt(std::uint16_t id);
  std::int32_t GetInt(std::uint16_t id, std::int32_t defaultValue);

  void SaveUInt(std::uint16_t id, std::uint32_t value);
  void DeleteUInt(std::uint16_t id);
  std::uint32_t GetUInt(std::uint16_t id, std::uint32_t defaultValue);

  void SaveLong(std::uint16_t id, std::int64_t value);
  void DeleteLong(std::uint16_t id);
  std::int64_t GetLong(std::uint16_t id, std::int64_t defaultValue);

  void SaveULong(std::uint16_t id, std::uint64_t value);
  void DeleteULong(std::uint16_t id);
  std::uint64_t GetULong(std::uint16_t id, std::uint64_t defaultValue);

  void SaveFloat(std::uint16_t id, float value);
  void DeleteFloat(std::uint16_t id);
  double GetFloat(std::uint16_t id, float defaultValue);  // the stored float, widened

  void SaveDouble(std::uint16_t id, double value);
  void DeleteDouble(std::uint16_t id);
  double GetDouble(std::uint16_t id, double defaultValue);

  void SaveString(std::uint16_t id, const std::string& value);
  void DeleteString(std::uint16_t id);
  std::string GetString(std::uint16_t id, const std::string& defaultValue);

 private:
  template <class T>
  void Save(std::uint16_t& count, SavableArray<std::uint16_t>& ids, SavableArray<T>& values,
            std::uint16_t id, const T& value);
  template <class T>
  void Delete(std::uint16_t& count, SavableArray<std::uint16_t>& ids, SavableArray<T>& values,
              std::uint16_t id);
  template <class T>
  T Get(std::uint16_t& count, SavableArray<std::uint16_t>& ids, SavableArray<T>& values,
        std::uint16_t id, const T& defaultValue);

  SavableThread _savable;
  std::atomic<std::uint64_t> _savedTimes{0};
  framework::DataSource _data;
  mutable std::mutex _dataLock;  // guards the record's fields against the autosave thread's copy
};

}  // namespace framework
