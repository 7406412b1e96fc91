#pragma once
// A scene event: a list of bound operations (target object, operation name, optional argument),
// set by scene data, plus listeners added from code. Invoking runs the bindings in order, then the
// listeners; a binding whose target is gone, or names an operation its type lacks, is skipped
// with a warning. A failing operation is logged and the rest still run.
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/object.h"

namespace engine {

enum class ArgumentKind { None, Bool, Int, Float, String };
using EventArgument = std::variant<std::monostate, bool, int, float, std::string>;

struct EventBinding {
  Ref<Object> Target;
  std::string Operation;
  EventArgument Argument;
};

class Event {
 public:
  std::vector<EventBinding> Bindings;

  void AddListener(std::function<void()> listener) { _listeners.push_back(std::move(listener)); }
  void RemoveAllListeners() { _listeners.clear(); }
  std::size_t ListenerCount() const { return _listeners.size(); }
  void Invoke() const;

 private:
  std::vector<std::function<void()>> _listeners;
};

}  // namespace engine
