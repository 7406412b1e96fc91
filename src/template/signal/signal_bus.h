#pragma once
// The scene's typed publish/subscribe channel. Each signal type T has its own list, keyed by the
// type of callbacks that take a T; delivery follows subscription order and goes on past a
// subscriber that throws (the error is logged). Main thread only.
//
// A subscriber whose receiver is gone (no receiver, or a destroyed component) is skipped
// silently; its entry stays in the list.
#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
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

class SignalBus : public engine::Object {
 public:
  using Key = std::type_index;
  using List = std::vector<SignalEntry>;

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

  void Clear() { _dictionary.clear(); }
  void Dispose() { Clear(); }

 private:
  static void LogNotACallback(Key type, const SignalEntry& entry);
  static void LogFailure(Key type, const std::string& receiver, const std::exception* error);

  std::unordered_map<Key, std::shared_ptr<List>> _dictionary;
};

template <Signal T>
SignalBus& SignalBus::Fire(const T& data) {
  const Key key = KeyOf<T>();
  std::shared_ptr<List> list = GetList(key);
  // The live list, by index: a subscription added meanwhile is reached in this same firing.
  for (std::size_t i = 0; i < list->size(); ++i) {
    const SignalEntry entry = (*list)[i];
    if (entry.IsEmpty()) {
      continue;
    }
    const Callback<T>* callBack = entry.As<Callback<T>>();
    if (!callBack) {
      LogNotACallback(key, entry);
      continue;
    }
    if (callBack->IsEmpty() || !callBack->HasReceiver()) {
      continue;
    }
    try {
      callBack->Invoke(data);
    } catch (const std::exception& e) {
      LogFailure(key, callBack->ReceiverName(), &e);
    } catch (...) {
      LogFailure(key, callBack->ReceiverName(), nullptr);
    }
  }
  return *this;
}

}  // namespace framework
