#pragma once
// One table of a keyed store as the store itself keeps it: two parallel arrays changed in place,
// plus a map from id to position once the table is big enough for a linear search to show, so
// a save is amortised O(1) and allocates nothing in the common case. The store hands out copies
// (DataSource), never these arrays, so changing them in place is safe; the store's lock keeps the
// autosave thread's copy apart from the changes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "template/savable/data_source.h"

namespace framework {

// id -> first position, built on demand; invalidated by deletions (rebuilt at the next search).
class IdIndex {
 public:
  static constexpr std::size_t NotFound = static_cast<std::size_t>(-1);
  static constexpr std::size_t DirectFrom = 32;  // below this a linear search is quicker

  std::size_t Find(const std::vector<std::uint16_t>& ids, std::uint16_t id) {
    if (ids.size() < DirectFrom) {
      for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == id) {
          return i;
        }
      }
      return NotFound;
    }
    if (!_valid) {
      Build(ids);
    }
    return _slot[id] == 0 ? NotFound : _slot[id] - 1u;
  }
  void Added(std::uint16_t id, std::size_t position) {
    if (_valid && _slot[id] == 0) {
      _slot[id] = static_cast<std::uint16_t>(position + 1);
    }
  }
  void Invalidate() { _valid = false; }

 private:
  void Build(const std::vector<std::uint16_t>& ids) {
    _slot.assign(65536, 0);
    for (std::size_t i = ids.size(); i-- > 0;) {
      _slot[ids[i]] = static_cast<std::uint16_t>(i + 1);  // the first occurrence wins
    }
    _valid = true;
  }

  std::vector<std::uint16_t> _slot;  // position + 1; 0: absent
  bool _valid = false;
};

template <class T>
class SavableTable {
 public:
  static constexpr std::size_t MaxCount = 65535;

  void Load(const SavableArray<std::uint16_t>& ids, const SavableArray<T>& values) {
    _ids = ids ? *ids : std::vector<std::uint16_t>{};
    _values = values ? *values : std::vector<T>{};
    _values.resize(_ids.size());
    _index.Invalidate();
  }

  // Insert or replace. False when the table is full and `id` is new: nothing changed.
  bool Save(std::uint16_t id, const T& value) {
    if (const std::size_t at = _index.Find(_ids, id); at != IdIndex::NotFound) {
      _values[at] = value;
      return true;
    }
    if (_ids.size() >= MaxCount) {
      engine::Log::Error("Savable table is full (" + std::to_string(MaxCount) + " entries): id " +
                         std::to_string(id) + " not added");
      return false;
    }
    Append(id, value);
    return true;
  }

  // Removes the last entry of `id`; nothing when absent.
  void Delete(std::uint16_t id) {
    for (std::size_t i = _ids.size(); i-- > 0;) {
      if (_ids[i] == id) {
        _ids.erase(_ids.begin() + static_cast<std::ptrdiff_t>(i));
        _values.erase(_values.begin() + static_cast<std::ptrdiff_t>(i));
        _index.Invalidate();
        return;
      }
    }
  }

  // The stored value, or `defaultValue`, which is then stored (quietly skipped when full: a read
  // is not the place to complain).
  T Get(std::uint16_t id, const T& defaultValue) {
    if (const std::size_t at = _index.Find(_ids, id); at != IdIndex::NotFound) {
      return _values[at];
    }
    if (_ids.size() < MaxCount) {
      Append(id, defaultValue);
    }
    return defaultValue;
  }

  std::uint16_t Count() const { return static_cast<std::uint16_t>(_ids.size()); }
  SavableArray<std::uint16_t> CopyIds() const { return MakeSavableArray(_ids); }
  SavableArray<T> CopyValues() const { return MakeSavableArray(_values); }

 private:
  void Append(std::uint16_t id, const T& value) {
    _ids.push_back(id);
    _values.push_back(value);
    _index.Added(id, _ids.size() - 1);
  }

  std::vector<std::uint16_t> _ids;
  std::vector<T> _values;
  IdIndex _index;
};

}  // namespace framework
