/*
 * A keyed store of seven typed tables, filled from a file on construction and then watched by an
 * autosave object that holds a reference to it. The per-type methods forward to three templates
 * that lock, touch one table and, for changes, raise a counter. The autosave side polls that
 * counter and copies the whole record under the same lock. Loading must finish before autosave
 * starts, and disposal comes before the tables are destroyed.
 */
#include "template/savable/savable_api.h"

namespace framework {

SavableAPI::SavableAPI(SavableContext context, std::shared_ptr<IFileInterface> file)
    : _savable(std::move(context), std::move(file), *this) {
  const framework::DataSource read = _savable.ReadFile(framework::DataSource{});
  // The tables are filled without the lock and without raising the counter, so loaded content does
  // not count as a change.
  _ints.Load(read.IntIds, read.Ints);
  _uints.Load(read.UIntIds, read.UInts);
  _longs.Load(read.LongIds, read.Longs);
  _ulongs.Load(read.ULongIds, read.ULongs);
  _floats.Load(read.FloatIds, read.Floats);
  _doubles.Load(read.DoubleIds, read.Doubles);
  _strings.Load(read.StringIds, read.Strings);
  _savable.StartAutoSave();  // the thread is not running before this
}

// Disposes in the body, while the tables and the lock that DataSource() uses still exist.
SavableAPI::~SavableAPI() { Dispose(); }

std::uint64_t SavableAPI::SavedTimes() const { return _savedTimes.load(std::memory_order_acquire); }

// Only the main thread changes the counter: a plain store (release, so the writer that reads the
// new count also sees the change) instead of an atomic increment.
void SavableAPI::CountChange() {
  // The relaxed load is enough because the only writer reads back its own last value. With two
  // writers, both could read 7 and both store 8, losing a change.
  _savedTimes.store(_savedTimes.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

// The return type is qualified because the method of the same name hides it inside the class.
framework::DataSource SavableAPI::DataSource() const {
  // One lock spans all seven tables, so the record cannot mix one table from before a change with
  // another from after it.
  std::lock_guard lock(_dataLock);
  framework::DataSource d;
  d.CountInts = _ints.Count();
  d.IntIds = _ints.CopyIds();
  d.Ints = _ints.CopyValues();
  d.CountUInts = _uints.Count();
  d.UIntIds = _uints.CopyIds();
  d.UInts = _uints.CopyValues();
  d.CountLong = _longs.Count();
  d.LongIds = _longs.CopyIds();
  d.Longs = _longs.CopyValues();
  d.CountULong = _ulongs.Count();
  d.ULongIds = _ulongs.CopyIds();
  d.ULongs = _ulongs.CopyValues();
  d.CountFloat = _floats.Count();
  d.FloatIds = _floats.CopyIds();
  d.Floats = _floats.CopyValues();
  d.CountDouble = _doubles.Count();
  d.DoubleIds = _doubles.CopyIds();
  d.Doubles = _doubles.CopyValues();
  d.CountString = _strings.Count();
  d.StringIds = _strings.CopyIds();
  d.Strings = _strings.CopyValues();
  return d;
}

// An explicit call followed by destruction reaches the inner Dispose twice, so that one must
// tolerate a repeat.
void SavableAPI::Dispose() { _savable.Dispose(); }

// The array is immutable, so the caller can walk it without the lock; ids saved later do not
// appear in it.
SavableArray<std::uint16_t> SavableAPI::GetAllIdsOfString() const {
  std::lock_guard lock(_dataLock);
  return _strings.CopyIds();
}

// The counter rises after the table has changed, so a writer that sees the new count also sees
// the change when it copies the record. A save refused by a full table is no change.
template <class T>
void SavableAPI::Save(SavableTable<T>& table, std::uint16_t id, const T& value) {
  // Declared outside the block so the result outlives the lock, which is released before the
  // counter rises.
  bool changed = false;
  {
    std::lock_guard lock(_dataLock);
    changed = table.Save(id, value);
  }
  if (changed) {
    CountChange();
  }
}

template <class T>
void SavableAPI::Delete(SavableTable<T>& table, std::uint16_t id) {
  {
    std::lock_guard lock(_dataLock);
    table.Delete(id);
  }
  // Unlike a save, a deletion is counted whether or not the id was present.
  CountChange();
}

// The result is returned by value and copied under the lock, so a string stays valid after later
// saves.
template <class T>
T SavableAPI::Get(SavableTable<T>& table, std::uint16_t id, const T& defaultValue) {
  std::lock_guard lock(_dataLock);
  return table.Get(id, defaultValue);
}

// Each type has its own table, so id 7 saved as an int and id 7 saved as a uint are separate
// entries.
void SavableAPI::SaveInt(std::uint16_t id, std::int32_t value) { Save(_ints, id, value); }
void SavableAPI::DeleteInt(std::uint16_t id) { Delete(_ints, id); }
std::int32_t SavableAPI::GetInt(std::uint16_t id, std::int32_t defaultValue) {
  return Get(_ints, id, defaultValue);
}

void SavableAPI::SaveUInt(std::uint16_t id, std::uint32_t value) { Save(_uints, id, value); }
void SavableAPI::DeleteUInt(std::uint16_t id) { Delete(_uints, id); }
std::uint32_t SavableAPI::GetUInt(std::uint16_t id, std::uint32_t defaultValue) {
  return Get(_uints, id, defaultValue);
}

void SavableAPI::SaveLong(std::uint16_t id, std::int64_t value) { Save(_longs, id, value); }
void SavableAPI::DeleteLong(std::uint16_t id) { Delete(_longs, id); }
std::int64_t SavableAPI::GetLong(std::uint16_t id, std::int64_t defaultValue) {
  return Get(_longs, id, defaultValue);
}

void SavableAPI::SaveULong(std::uint16_t id, std::uint64_t value) { Save(_ulongs, id, value); }
void SavableAPI::DeleteULong(std::uint16_t id) { Delete(_ulongs, id); }
std::uint64_t SavableAPI::GetULong(std::uint16_t id, std::uint64_t defaultValue) {
  return Get(_ulongs, id, defaultValue);
}

void SavableAPI::SaveFloat(std::uint16_t id, float value) { Save(_floats, id, value); }
void SavableAPI::DeleteFloat(std::uint16_t id) { Delete(_floats, id); }
// The stored float is widened exactly, so a saved 0.1f comes back as about 0.100000001 and does
// not equal the double 0.1.
double SavableAPI::GetFloat(std::uint16_t id, float defaultValue) {
  return Get(_floats, id, defaultValue);
}

void SavableAPI::SaveDouble(std::uint16_t id, double value) { Save(_doubles, id, value); }
void SavableAPI::DeleteDouble(std::uint16_t id) { Delete(_doubles, id); }
double SavableAPI::GetDouble(std::uint16_t id, double defaultValue) {
  return Get(_doubles, id, defaultValue);
}

void SavableAPI::SaveString(std::uint16_t id, const std::string& value) {
  Save(_strings, id, value);
}
void SavableAPI::DeleteString(std::uint16_t id) { Delete(_strings, id); }
std::string SavableAPI::GetString(std::uint16_t id, const std::string& defaultValue) {
  return Get(_strings, id, defaultValue);
}

}  // namespace framework
