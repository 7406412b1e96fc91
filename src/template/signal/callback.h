#pragma once
// A callback as a receiver plus an operation, so that the bus and the wait service can tell
// "bound to a receiver" from "no receiver" (a free function, which they skip) and can compare
// two callbacks: equal when receiver and operation are the same.
//
//   Callback<T>(component, &Comp::OnSignal)   an engine object's operation; it reads as having
//                                             no receiver once the object is destroyed
//   Callback<T>(component, [..](T v) {..})    a closure bound to an engine object
//   Callback<T>::Closure([..](T v) {..})      a closure that is its own receiver
//   Callback<T>(&FreeFunction)                no receiver
//
// A closure's identity is the closure object made at construction: copies of one Callback are
// equal, two Callbacks built from the same lambda text are not.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "platform/core/object.h"

namespace framework {

template <class... Args>
class Callback {
 public:
  Callback() = default;

  Callback(void (*function)(Args...)) {  // NOLINT: implicit, like a function pointer
    if (!function) {
      return;
    }
    _invoke = function;
    SetOperation(function);
  }

  template <class R, class C>
  requires std::is_base_of_v<engine::Object, R> && std::is_base_of_v<C, R> Callback(
      R& receiver, void (C::*operation)(Args...)) {
    C* target = &receiver;
    _invoke = [target, operation](Args... args) {
      (target->*operation)(std::forward<Args>(args)...);
    };
    BindObject(receiver);
    SetOperation(operation);
  }

  template <class R, class F>
  requires std::is_base_of_v<engine::Object, R> && std::is_invocable_v<F&, Args...> &&
      (!std::is_member_function_pointer_v<std::decay_t<F>>)Callback(R& receiver, F closure) {
    auto state = std::make_shared<F>(std::move(closure));
    _invoke = [state](Args... args) { (*state)(std::forward<Args>(args)...); };
    BindObject(receiver);
    SetOperation(static_cast<const void*>(state.get()));
  }

  template <class F>
  requires std::is_invocable_v<F&, Args...>
  static Callback Closure(F closure) {
    Callback c;
    auto state = std::make_shared<F>(std::move(closure));
    c._invoke = [state](Args... args) { (*state)(std::forward<Args>(args)...); };
    c._kind = Kind::Closure;
    c._receiver = state.get();
    c.SetOperation(static_cast<const void*>(state.get()));
    return c;
  }

  // No operation at all (a default-made callback).
  bool IsEmpty() const { return !_invoke; }
  // Bound to a receiver that still exists.
  bool HasReceiver() const {
    switch (_kind) {
      case Kind::Object:
        return !_life.expired();
      case Kind::Closure:
        return true;
      case Kind::None:
        break;
    }
    return false;
  }
  // The receiver's type for messages, or a note that there is none.
  std::string ReceiverName() const {
    if (_kind == Kind::Object && !_life.expired()) {
      return _object->TypeName();
    }
    return _kind == Kind::Closure ? "a closure" : "no receiver";
  }

  // Runs the operation; the caller has checked HasReceiver.
  void Invoke(Args... args) const { _invoke(std::forward<Args>(args)...); }

  friend bool operator==(const Callback& a, const Callback& b) {
    if (a.IsEmpty() || b.IsEmpty()) {
      return a.IsEmpty() == b.IsEmpty();
    }
    return a._receiver == b._receiver && *a._operationType == *b._operationType &&
           a._operation == b._operation;
  }

 private:
  enum class Kind { None, Object, Closure };
  using OperationBytes = std::array<unsigned char, 2 * sizeof(void*)>;

  void BindObject(const engine::Object& receiver) {
    _kind = Kind::Object;
    _receiver = &receiver;
    _object = &receiver;
    _life = receiver.LifeToken();
  }

  template <class Op>
  void SetOperation(Op op) {
    static_assert(sizeof(Op) <= sizeof(OperationBytes), "operation identity does not fit");
    _operationType = &typeid(Op);
    std::memcpy(_operation.data(), &op, sizeof(Op));
  }

  std::function<void(Args...)> _invoke;
  Kind _kind = Kind::None;
  const void* _receiver = nullptr;  // identity only; never dereferenced
  const engine::Object* _object = nullptr;
  std::weak_ptr<const void> _life;
  const std::type_info* _operationType = &typeid(void);
  OperationBytes _operation{};
};

}  // namespace framework
