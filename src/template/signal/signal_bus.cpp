#include "template/signal/signal_bus.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "platform/core/log.h"

namespace framework {

std::size_t SignalBus::SlotOf(Key type) {
  static std::mutex guard;
  static std::unordered_map<Key, std::size_t> slots;
  std::lock_guard<std::mutex> lock(guard);
  auto [it, added] = slots.try_emplace(type, slots.size());
  return it->second;
}

void SignalBus::DropRemoved(List& list) {
  auto& items = list._items;
  items.erase(std::remove_if(items.begin(), items.end(),
                             [](const List::Item& item) { return item.removed; }),
              items.end());
  list._hasRemoved = false;
}

void SignalBus::Clear() {
  if (_firing > 0) {
    // A firing is walking one of these lists: keep them alive until it ends.
    for (std::shared_ptr<List>& list : _lists) {
      if (list) {
        _retired.push_back(std::move(list));
      }
    }
  }
  _lists.clear();
}

SignalBus& SignalBus::Sub(Key type, SignalEntry obj) {
  std::shared_ptr<List> list = GetList(type);
  List::Item item;
  // A list's key is the type of its callbacks: an entry of exactly that type is one.
  const bool isCallback = !obj.IsEmpty() && std::type_index(obj.Type()) == type;
  item.callback = isCallback ? obj.Address() : nullptr;
  item.notCallback = !obj.IsEmpty() && !isCallback;
  item.entry = std::move(obj);
  list->_items.push_back(std::move(item));
  return *this;
}

SignalBus& SignalBus::UnSub(Key type, const SignalEntry& obj) {
  std::shared_ptr<List> list = GetList(type);
  auto& items = list->_items;
  auto it = std::find_if(items.begin(), items.end(), [&](const List::Item& item) {
    return !item.removed && item.entry == obj;
  });
  if (it == items.end()) {
    return *this;
  }
  if (list->_firing > 0) {
    // Erasing now would shift the entries under the walk (the next one would miss this firing)
    // and could destroy the callback that is running.
    it->removed = true;
    it->callback = nullptr;
    it->notCallback = false;
    list->_hasRemoved = true;
  } else {
    items.erase(it);
  }
  return *this;
}

std::shared_ptr<SignalBus::List> SignalBus::GetList(Key type) {
  const std::size_t slot = SlotOf(type);
  if (slot >= _lists.size()) {
    _lists.resize(slot + 1);
  }
  std::shared_ptr<List>& list = _lists[slot];
  if (!list) {
    list = std::make_shared<List>();
  }
  return list;
}

void SignalBus::LogNotACallback(Key type, const SignalEntry& entry) {
  engine::Log::Error("SignalBus: an entry of type " + engine::Demangle(entry.Type().name()) +
                     " in the list of " + engine::Demangle(type.name()) +
                     " is not a callback of that signal");
}

void SignalBus::LogFailure(Key type, const std::string& receiver, const std::exception* error) {
  std::string text =
      "SignalBus: a subscriber of " + engine::Demangle(type.name()) + " on " + receiver + " threw";
  text += error ? std::string(" ") + engine::Demangle(typeid(*error).name()) + ": " + error->what()
                : std::string(" an unknown exception");
  engine::Log::Error(text);
}

}  // namespace framework
