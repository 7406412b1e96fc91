#pragma once
// The generic table operations behind every typed operation of the store. A table is its count,
// ids array and values array, passed by reference; arrays are never changed in place, each change
// builds new ones (see data_source.h). The count is 16 bits wide: an insertion into a full table is
// refused with an error line instead of wrapping the count.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "template/savable/data_source.h"
#include "template/savable/i_byte_reader.h"

namespace framework {

class SavableAPIUtils {
 public:
  static constexpr std::size_t MaxCount = 65535;

  // `count` values read from the file; the reader yields defaults where the file is short.
  template <class T>
  static SavableArray<T> Create(std::uint16_t count, IByteReader<T>& reader) {
    std::vector<T> values;
    values.reserve(count);
    for (std::uint16_t i = 0; i < count; ++i) {
      values.push_back(reader.Read());
    }
    return MakeSavableArray(std::move(values));
  }

  // Overwrites the first entry of `id`, or appends one. False when the table is full.
  template <class T>
  static bool Update(std::uint16_t& count, SavableArray<std::uint16_t>& ids, SavableArray<T>& array,
                     std::uint16_t id, const T& value) {
    const std::size_t searched = std::min<std::size_t>(count, ids->size());
    for (std::size_t i = 0; i < searched; ++i) {
      if ((*ids)[i] == id) {
        std::vector<T> values(*array);
        values[i] = value;
        array = MakeSavableArray(std::move(values));
        return true;
      }
    }
    if (ids->size() >= MaxCount) {
      engine::Log::Error("Savable table is full (" + std::to_string(MaxCount) + " entries): id " +
                         std::to_string(id) + " not added");
      return false;
    }
    std::vector<std::uint16_t> newIds(*ids);
    std::vector<T> newValues(*array);
    newIds.push_back(id);
    newValues.push_back(value);
    ids = MakeSavableArray(std::move(newIds));
    array = MakeSavableArray(std::move(newValues));
    count = static_cast<std::uint16_t>(ids->size());
    return true;
  }

  // Removes the last entry of `id`; nothing when absent.
  template <class T>
  static void Delete(SavableArray<std::uint16_t>& ids, SavableArray<T>& array,
                     std::uint16_t& countArray, std::uint16_t id) {
    std::size_t found = ids->size();
    for (std::size_t i = 0; i < ids->size(); ++i) {
      if ((*ids)[i] == id) {
        found = i;
      }
    }
    if (found == ids->size()) {
      return;
    }
    std::vector<std::uint16_t> newIds(*ids);
    std::vector<T> newValues(*array);
    newIds.erase(newIds.begin() + static_cast<std::ptrdiff_t>(found));
    newValues.erase(newValues.begin() + static_cast<std::ptrdiff_t>(found));
    ids = MakeSavableArray(std::move(newIds));
    array = MakeSavableArray(std::move(newValues));
    countArray = static_cast<std::uint16_t>(ids->size());
  }

  // The value of the first entry of `id`; otherwise `defaultValue`, which is then stored.
  template <class T>
  static T GetValue(std::uint16_t& count, SavableArray<std::uint16_t>& ids, SavableArray<T>& array,
                    std::uint16_t id, const T& defaultValue) {
    for (std::size_t i = 0; i < ids->size(); ++i) {
      if ((*ids)[i] == id) {
        return (*array)[i];
      }
    }
    if (ids->size() < MaxCount) {  // a full table keeps the default to itself, quietly
      Update(count, ids, array, id, defaultValue);
    }
    return defaultValue;
  }
};

}  // namespace framework
