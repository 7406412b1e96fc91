#include "template/savable/savable_api.h"

#include "template/savable/savable_api_utils.h"

namespace framework {

SavableAPI::SavableAPI(SavableContext context, std::shared_ptr<IFileInterface> file)
    : _savable(std::move(context), std::move(file), *this) {
  _data = _savable.ReadFile(framework::DataSource{});  // the thread is not running yet
  _savable.StartAutoSave();
}

SavableAPI::~SavableAPI() { Dispose(); }

std::uint64_t SavableAPI::SavedTimes() const { return _savedTimes.load(); }

framework::DataSource SavableAPI::DataSource() const {
  std::lock_guard lock(_dataLock);
  return _data;
}

void SavableAPI::Dispose() { _savable.Dispose(); }

SavableArray<std::uint16_t> SavableAPI::GetAllIdsOfString() const {
  std::lock_guard lock(_dataLock);
  return _data.StringIds;
}

// The counter rises after the table has changed, so a writer that sees the new count also sees
// the change when it copies the record.
template <class T>
void SavableAPI::Save(std::uint16_t& count, SavableArray<std::uint16_t>& ids,
                      SavableArray<T>& values, std::uint16_t id, const T& value) {
  {
    std::lock_guard lock(_dataLock);
    SavableAPIUtils::Update(count, ids, values, id, value);
  }
  ++_savedTimes;
}

template <class T>
void SavableAPI::Delete(std::uint16_t& count, SavableArray<std::uint16_t>& ids,
                        SavableArray<T>& values, std::uint16_t id) {
  {
    std::lock_guard lock(_dataLock);
    SavableAPIUtils::Delete(ids, values, count, id);
  }
  ++_savedTimes;
}

template <class T>
T SavableAPI::Get(std::uint16_t& count, SavableArray<std::uint16_t>& ids, SavableArray<T>& values,
                  std::uint16_t id, const T& defaultValue) {
  std::lock_guard lock(_dataLock);
  return SavableAPIUtils::GetValue(count, ids, values, id, defaultValue);
}

void SavableAPI::SaveInt(std::uint16_t id, std::int32_t value) {
  Save(_data.CountInts, _data.IntIds, _data.Ints, id, value);
}
void SavableAPI::DeleteInt(std::uint16_t id) {
  Delete(_data.CountInts, _data.IntIds, _data.Ints, id);
}
std::int32_t SavableAPI::GetInt(std::uint16_t id, std::int32_t defaultValue) {
  return Get(_data.CountInts, _data.IntIds, _data.Ints, id, defaultValue);
}

void SavableAPI::SaveUInt(std::uint16_t id, std::uint32_t value) {
  Save(_data.CountUInts, _data.UIntIds, _data.UInts, id, value);
}
void SavableAPI::DeleteUInt(std::uint16_t id) {
  Delete(_data.CountUInts, _data.UIntIds, _data.UInts, id);
}
std::uint32_t SavableAPI::GetUInt(std::uint16_t id, std::uint32_t defaultValue) {
  return Get(_data.CountUInts, _data.UIntIds, _data.UInts, id, defaultValue);
}

void SavableAPI::SaveLong(std::uint16_t id, std::int64_t value) {
  Save(_data.CountLong, _data.LongIds, _data.Longs, id, value);
}
void SavableAPI::DeleteLong(std::uint16_t id) {
  Delete(_data.CountLong, _data.LongIds, _data.Longs, id);
}
std::int64_t SavableAPI::GetLong(std::uint16_t id, std::int64_t defaultValue) {
  return Get(_data.CountLong, _data.LongIds, _data.Longs, id, defaultValue);
}

void SavableAPI::SaveULong(std::uint16_t id, std::uint64_t value) {
  Save(_data.CountULong, _data.ULongIds, _data.ULongs, id, value);
}
void SavableAPI::DeleteULong(std::uint16_t id) {
  Delete(_data.CountULong, _data.ULongIds, _data.ULongs, id);
}
std::uint64_t SavableAPI::GetULong(std::uint16_t id, std::uint64_t defaultValue) {
  return Get(_data.CountULong, _data.ULongIds, _data.ULongs, id, defaultValue);
}

void SavableAPI::SaveFloat(std::uint16_t id, float value) {
  Save(_data.CountFloat, _data.FloatIds, _data.Floats, id, value);
}
void SavableAPI::DeleteFloat(std::uint16_t id) {
  Delete(_data.CountFloat, _data.FloatIds, _data.Floats, id);
}
double SavableAPI::GetFloat(std::uint16_t id, float defaultValue) {
  return Get(_data.CountFloat, _data.FloatIds, _data.Floats, id, defaultValue);
}

void SavableAPI::SaveDouble(std::uint16_t id, double value) {
  Save(_data.CountDouble, _data.DoubleIds, _data.Doubles, id, value);
}
void SavableAPI::DeleteDouble(std::uint16_t id) {
  Delete(_data.CountDouble, _data.DoubleIds, _data.Doubles, id);
}
double SavableAPI::GetDouble(std::uint16_t id, double defaultValue) {
  return Get(_data.CountDouble, _data.DoubleIds, _data.Doubles, id, defaultValue);
}

void SavableAPI::SaveString(std::uint16_t id, const std::string& value) {
  Save(_data.CountString, _data.StringIds, _data.Strings, id, value);
}
void SavableAPI::DeleteString(std::uint16_t id) {
  Delete(_data.CountString, _data.StringIds, _data.Strings, id);
}
std::string SavableAPI::GetString(std::uint16_t id, const std::string& defaultValue) {
  return Get(_data.CountString, _data.StringIds, _data.Strings, id, defaultValue);
}

}  // namespace framework
