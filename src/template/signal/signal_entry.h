#pragma once
// One entry of a bus list: any value (normally a Callback of the list's signal), compared by
// value when its type has ==, by identity otherwise. Copies share the value, so walking a list
// that grows under the walk copies no callback.
#include <concepts>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace framework {

class SignalEntry {
 public:
  SignalEntry() = default;
  template <class V>
  requires(!std::is_same_v<std::decay_t<V>, SignalEntry>)
      SignalEntry(V value)  // NOLINT: implicit, any value may be subscribed
      : _holder(std::make_shared<Model<std::decay_t<V>>>(std::move(value))) {}

  bool IsEmpty() const { return !_holder; }
  const std::type_info& Type() const { return _holder ? _holder->Type() : typeid(void); }
  // The value if it is a V, else nullptr.
  template <class V>
  const V* As() const {
    if (!_holder || _holder->Type() != typeid(V)) {
      return nullptr;
    }
    return &static_cast<const Model<V>&>(*_holder).Value;
  }
  // The held value's address (nullptr when empty), for callers that checked Type() already.
  const void* Address() const { return _holder ? _holder->Address() : nullptr; }

  friend bool operator==(const SignalEntry& a, const SignalEntry& b) {
    if (!a._holder || !b._holder) {
      return !a._holder && !b._holder;
    }
    return a._holder->Type() == b._holder->Type() && a._holder->Equals(*b._holder);
  }

 private:
  struct Holder {
    virtual ~Holder() = default;
    virtual const std::type_info& Type() const = 0;
    virtual bool Equals(const Holder& other) const = 0;  // other has the same type
    virtual const void* Address() const = 0;
  };
  template <class V>
  struct Model final : Holder {
    explicit Model(V v) : Value(std::move(v)) {}
    const std::type_info& Type() const override { return typeid(V); }
    bool Equals(const Holder& other) const override {
      if constexpr (std::equality_comparable<V>) {
        return Value == static_cast<const Model&>(other).Value;
      } else {
        return this == &other;
      }
    }
    const void* Address() const override { return &Value; }
    V Value;
  };

  std::shared_ptr<const Holder> _holder;
};

}  // namespace framework
