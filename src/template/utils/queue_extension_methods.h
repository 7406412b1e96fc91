#pragma once
#include <queue>
#include <vector>

namespace framework::QueueExtensionMethods {

// Enqueues every element of `list` in order.
template <class T>
void ToQueue(std::queue<T>& queue, const std::vector<T>& list) {
  for (const T& item : list) {
    queue.push(item);
  }
}

}  // namespace framework::QueueExtensionMethods
