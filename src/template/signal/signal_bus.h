#pragma once
// The scene's typed publish/subscribe channel. Each signal type T has its own list, keyed by the
// type of callbacks that take a T; delivery follows subscription order and goes on past a
// subscriber that throws (the error is logged). Main thread only.
//
// A subscriber whose receiver is gone (no receiver, or a destroyed component) is skipped
// silently; its entry stays in the list.
//
// Changes during a firing: a subscription added to the list being fired is reached in the same
// firing; one removed from it (even the subscriber removing itself) is skipped from then on and
// leaves the list once the firing ends, so no other subscriber misses that firing; clearing the
// bus lets the firing finish over what it was walking.
//
// Firing costs no hashing and no reference counting per subscriber: each signal type has a
// small slot number, found once per type, and each entry knows at subscription whether it is a
// callback of its list's signal.
#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/object.h"
#include "template/signal/callback.h"
#include "template/signal/i_signal.h"
#include "template/signal/signal_entry.h"

namespace framework {

template <class T>
concept Signal =
    std::is_base_of_v<ISignal, T> && std::is_copy_constructible_v<T> && !std::is_pointer_v<T> &&
    !std::is_reference_v<T>;

// The subscriptions of one key, in order.
class SignalList {
 public:
  std::size_t size() const { return _items.size(); }
  bool empty() const { return _items.empty(); }
  const SignalEntry& operator[](std::size_t i) const { return _items[i].entry; }

 private:
  friend class SignalBus;
  struct Item {
    SignalEntry entry;
    const void* callback = nullptr;  // the entry's callback when it is one of the list's signal
    bool notCallback = false;        // a value that is no such callback: logged when fired
    bool removed = false;            // unsubscribed during a firing; dropped when it ends
  };
  std::vector<Item> _items;
  int _firing = 0;
  bool _hasRemoved = false;
};

class SignalBus : public engine::Object {
 public:
  using Key = std::type_index;
  using List = SignalList;

  template <Signal T>
  static Key KeyOf() {
    return typeid(Callback<T>);
  }

  template <Signal T>
  SignalBus& Sub(Callback<T> callBack) {
    return Sub(KeyOf<T>(), SignalEntry(std::move(callBack)));
  }
  SignalBus& Sub(Key type, SignalEntry obj);

  template <Signal T>
  SignalBus& UnSub(const Callback<T>& callBack) {
    return UnSub(KeyOf<T>(), SignalEntry(callBack));
  }
  SignalBus& UnSub(Key type, const SignalEntry& obj);

  template <Signal T>
  SignalBus& Fire(const T& data);

  // The list of a key, created and stored empty when missing. Shared, so a firing keeps walking
  // its list even if a subscriber clears the bus.
  std::shared_ptr<List> GetList(Key type);

  void Clear();
  void Dispose() { Clear(); }

 private:
  // A dense number per key, the same in every bus; found once per signal type.
  static std::size_t SlotOf(Key type);
  template <Signal T>
  static std::size_t SlotOf() {
    static const std::size_t slot = SlotOf(KeyOf<T>());
    return slot;
  }
  // Marks a list (and the bus) as being fired; the outermost firing of a list drops what was
  // removed from it meanwhile, the outermost firing of the bus what a Clear retired.
  class FiringScope {
   public:
    FiringScope(SignalBus& bus, List& list) : _bus(bus), _list(list) {
      ++_list._firing;
      ++_bus._firing;
    }
    ~FiringScope() {
      if (--_list._firing == 0 && _list._hasRemoved) {
        DropRemoved(_list);
      }
      if (--_bus._firing == 0 && !_bus._retired.empty()) {
        _bus._retired.clear();
      }
    }
    FiringScope(const FiringScope&) = delete;
    FiringScope& operator=(const FiringScope&) = delete;

   private:
    SignalBus& _bus;
    List& _list;
  };
  static void DropRemoved(List& list);

  static void LogNotACallback(Key type, const SignalEntry& entry);
  static void LogFailure(Key type, const std::string& receiver, const std::exception* error);

  std::vector<std::shared_ptr<List>> _lists;    // by slot; empty where nobody subscribed
  std::vector<std::shared_ptr<List>> _retired;  // cleared while a firing walked them
  int _firing = 0;
};

template <Signal T>
SignalBus& SignalBus::Fire(const T& data) {
  const std::size_t slot = SlotOf<T>();
  if (slot >= _lists.size() || !_lists[slot]) {
    return *this;  // nobody subscribed
  }
  List& list = *_lists[slot];  // a Clear meanwhile retires it until the firing ends
  FiringScope firing(*this, list);
  // The live list, by index: a subscription added meanwhile is reached in this same firing.
  for (std::size_t i = 0; i < list._items.size(); ++i) {
    const List::Item& item = list._items[i];
    if (!item.callback) {
      if (item.notCallback) {
        LogNotACallback(KeyOf<T>(), item.entry);
      }
      continue;
    }
    // The callback lives in the entry's shared value, which stays put while the list grows.
    const auto* callBack = static_cast<const Callback<T>*>(item.callback);
    if (callBack->IsEmpty() || !callBack->HasReceiver()) {
      continue;
    }
    try {
      callBack->Invoke(data);
    } catch (const std::exception& e) {
      LogFailure(KeyOf<T>(), callBack->ReceiverName(), &e);
    } catch (...) {
      LogFailure(KeyOf<T>(), callBack->ReceiverName(), nullptr);
    }
  }
  return *this;
}

}  // namespace framework
