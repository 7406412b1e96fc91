#pragma once
// A waiting object of a pool. The pools do not own their objects; an engine object (a component)
// is tracked so that one destroyed while waiting is dropped, never handed out.
#include <memory>
#include <type_traits>

#include "platform/core/object.h"

namespace framework::detail {

template <class T>
struct PoolEntry {
  T* Object = nullptr;
  std::weak_ptr<const void> Life;
  bool Tracked = false;

  static PoolEntry Of(T* obj) {
    PoolEntry e;
    e.Object = obj;
    if constexpr (std::is_base_of_v<engine::Object, T>) {
      e.Life = obj->LifeToken();
      e.Tracked = true;
    }
    return e;
  }
  bool IsGone() const { return Tracked && Life.expired(); }
};

// Drops destroyed objects at the head of `list`; true when a live one is left there.
template <class T, class List>
bool DropGoneHead(List& list) {
  while (!list.empty() && list.front().IsGone()) {
    list.erase(list.begin());
  }
  return !list.empty();
}

template <class T, class List>
bool Holds(const List& list, const T* obj) {
  for (const PoolEntry<T>& e : list) {
    if (e.Object == obj && !e.IsGone()) {
      return true;
    }
  }
  return false;
}

}  // namespace framework::detail
