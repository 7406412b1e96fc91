#pragma once
// A small persistent store of typed values under 16-bit ids: seven tables (int, unsigned int,
// long, unsigned long, float, double, string). The file is read once, at construction; from then
// on the autosave thread writes the whole store back within about 100 ms of a change.
//
// Every operation is for the main thread. The tables are changed in place (a save is amortised
// O(1), savable_table.h) under a short lock; the autosave thread takes its copy of the record
// under the same lock, so the copy agrees with itself and the write runs without holding it.
// Disposal (and destruction, and the program's exit) makes a final write of what changed.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "template/savable/data_source.h"
#include "template/savable/i_file_interface.h"
#include "template/savable/i_savable_container.h"
#include "template/savable/savable_context.h"
#include "template/savable/savable_table.h"
#include "template/savable/savable_thread.h"
#include "template/savable/table_lock.h"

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
  // A copy of the record with arrays of its own (the store's change in place).
  framework::DataSource DataSource() const override;
  // Stops the autosave thread, waits for it and writes what changed since its last write;
  // later changes are not written.
  void Dispose();
  // Writes the store now if it changed since the last successful write; the autosave loop calls
  // it every pass (for a loop without threads, call it from the main loop instead).
  bool WriteIfChanged() { return _savable.WriteIfChanged(); }
  // Why the file cannot be written ("Cannot write save file ...: No space left on device"),
  // while that lasts; empty while saving works. Any thread.
  std::string WriteProblem() const { return _savable.WriteProblem(); }
  // Told when writing starts to fail (the reason) and when it works again (""), on the writing
  // thread: the owner turns it into what the player sees.
  void SetOnWriteProblem(std::function<void(const std::string& problem)> callback) {
    _savable.SetOnWriteProblem(std::move(callback));
  }

  // A copy of the string table's ids.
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
  void Save(SavableTable<T>& table, std::uint16_t id, const T& value);
  template <class T>
  void Delete(SavableTable<T>& table, std::uint16_t id);
  template <class T>
  T Get(SavableTable<T>& table, std::uint16_t id, const T& defaultValue);

  void CountChange();

  SavableThread _savable;
  std::atomic<std::uint64_t> _savedTimes{0};  // written by the main thread only
  SavableTable<std::int32_t> _ints;
  SavableTable<std::uint32_t> _uints;
  SavableTable<std::int64_t> _longs;
  SavableTable<std::uint64_t> _ulongs;
  SavableTable<float> _floats;
  SavableTable<double> _doubles;
  SavableTable<std::string> _strings;
  mutable TableLock _dataLock;  // guards the tables against the autosave thread's copy
};

}  // namespace framework
