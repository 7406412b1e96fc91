#pragma once
// List helpers. A list the helpers may hand back as the very same object travels as a
// shared_ptr to its vector (`List<T>`), the way a list reference does; the others work on the
// vector in place. Picks use the engine's random source; the shuffle a fresh generator seeded
// from the clock.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <memory>
#include <random>
#include <type_traits>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"

namespace framework::ListExtensionMethods {

template <class T>
using List = std::shared_ptr<std::vector<T>>;

// A new list of the objects by ascending distance of their world position to `mesureFrom`;
// equal distances keep their input order. Null entries go last, in order.
std::vector<engine::SceneObject*> SortByDistance(const std::vector<engine::SceneObject*>& objects,
                                                 engine::Vector3 mesureFrom);

// Fewer than 2 elements (or no list): the same list; otherwise a new list sorted ascending by
// that component, equal values keeping their order.
List<engine::Vector3> SortListV3X(const List<engine::Vector3>& data);
List<engine::Vector3> SortListV3Y(const List<engine::Vector3>& data);
List<engine::Vector3> SortListV3Z(const List<engine::Vector3>& data);

// The element at a uniformly random index in [0, count). An empty list has nothing to give: a
// warning and a default value.
template <class T>
T GetRandomItem(const std::vector<T>& list) {
  if (list.empty()) {
    engine::Log::Warning("GetRandomItem on an empty list");
    return T{};
  }
  return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

// The same pick, removed from the list and returned.
template <class T>
T RemoveRandomItem(std::vector<T>& list) {
  if (list.empty()) {
    engine::Log::Warning("RemoveRandomItem on an empty list");
    return T{};
  }
  const auto at = list.begin() + engine::Random::Range(0, static_cast<int>(list.size()));
  T item = std::move(*at);
  list.erase(at);
  return item;
}

// Removes the element at `oldIndex` and inserts it at `newIndex` - 1 when oldIndex < newIndex,
// else at `newIndex`: [a, b, c, d] 0 -> 2 gives [b, a, c, d], 3 -> 1 gives [a, d, b, c].
// Indices outside the list change nothing (with a warning).
template <class T>
void Move(std::vector<T>& list, int oldIndex, int newIndex) {
  const int count = static_cast<int>(list.size());
  const int insertAt = oldIndex < newIndex ? newIndex - 1 : newIndex;
  if (oldIndex < 0 || oldIndex >= count || insertAt < 0 || insertAt > count - 1) {
    engine::Log::Warning("Move: index " + std::to_string(oldIndex) + " -> " +
                         std::to_string(newIndex) + " is outside a list of " +
                         std::to_string(count));
    return;
  }
  T item = std::move(list[static_cast<std::size_t>(oldIndex)]);
  list.erase(list.begin() + oldIndex);
  list.insert(list.begin() + insertAt, std::move(item));
}

// The same with oldIndex = the first index of `item`; an item not in the list changes nothing.
// On a list of ints the index form is the one called, as the more specific.
template <class T>
requires(!std::is_same_v<T, int>) void Move(std::vector<T>& list, const T& item, int newIndex) {
  const auto found = std::find(list.begin(), list.end(), item);
  if (found == list.end()) {
    engine::Log::Warning("Move: the item is not in the list");
    return;
  }
  Move(list, static_cast<int>(found - list.begin()), newIndex);
}

// In place: i = count; while i > 1: j = random in [0, i); i = i - 1; swap elements j and i.
template <class T, class Generator>
void ShuffleList(std::vector<T>& list, Generator& random) {
  std::size_t i = list.size();
  while (i > 1) {
    const std::size_t j = std::uniform_int_distribution<std::size_t>(0, i - 1)(random);
    --i;
    using std::swap;
    swap(list[j], list[i]);
  }
}

template <class T>
void ShuffleList(std::vector<T>& list) {
  std::mt19937 random(
      static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  ShuffleList(list, random);
}

}  // namespace framework::ListExtensionMethods
