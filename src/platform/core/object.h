#pragma once
// Base of everything the scene owns (scene objects, components) and of plain objects that want
// safe references (the signal bus). `Ref<T>` is a weak handle: it reads as empty once its target
// is gone, so "absent or destroyed" behave the same, as the game's code expects.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Unique for the process run, never reused.
  std::uint64_t InstanceId() const { return _instanceId; }
  // The readable name of the run-time type ("game::HookHandler").
  std::string TypeName() const;

  // Liveness token shared with every Ref; it expires when this object is deleted.
  std::weak_ptr<const void> LifeToken() const { return _token; }

 private:
  std::shared_ptr<const void> _token;
  std::uint64_t _instanceId;
};

// Readable name of a type, for messages.
std::string Demangle(const char* mangled);

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}             // NOLINT: implicit, like a pointer
  Ref(T* target) { Reset(target); }  // NOLINT: implicit, like a pointer
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {  // NOLINT: upcast
    Reset(other.Get());
  }

  // Stores an object whose type the caller has checked; T may still be incomplete here.
  static Ref FromObjectUnchecked(Object* object) {
    Ref r;
    r._object = object;
    if (object) {
      r._token = object->LifeToken();
    }
    return r;
  }

  T* Get() const {
    if (!_object || _token.expired()) {
      return nullptr;
    }
    if (!_cached) {
      if constexpr (std::is_base_of_v<Object, T>) {
        _cached = static_cast<T*>(_object);
      } else {
        _cached = dynamic_cast<T*>(_object);
      }
    }
    return _cached;
  }
  Object* GetObject() const { return Get() ? _object : nullptr; }

  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }
  void Reset() { *this = Ref(); }

  // Same target (two empty refs are equal, and a ref to a destroyed target equals an empty one).
  friend bool operator==(const Ref& a, const Ref& b) { return a.GetObject() == b.GetObject(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  void Reset(T* target) {
    _cached = target;
    _object = nullptr;
    _token.reset();
    if (!target) {
      return;
    }
    if constexpr (std::is_base_of_v<Object, T>) {
      _object = target;
    } else {
      _object = dynamic_cast<Object*>(target);
    }
    if (_object) {
      _token = _object->LifeToken();
    } else {
      _cached = nullptr;  // not an engine object: it cannot be tracked, so it is not held
    }
  }

  Object* _object = nullptr;
  mutable T* _cached = nullptr;
  std::weak_ptr<const void> _token;
};

}  // namespace engine
