#include "template/signal/signal_bus.h"

#include <algorithm>

#include "platform/core/log.h"

namespace framework {

SignalBus& SignalBus::Sub(Key type, SignalEntry obj) {
  GetList(type)->push_back(std::move(obj));
  return *this;
}

SignalBus& SignalBus::UnSub(Key type, const SignalEntry& obj) {
  std::shared_ptr<List> list = GetList(type);
  auto it = std::find(list->begin(), list->end(), obj);
  if (it != list->end()) {
    list->erase(it);
  }
  return *this;
}

std::shared_ptr<SignalBus::List> SignalBus::GetList(Key type) {
  std::shared_ptr<List>& slot = _dictionary[type];
  if (!slot) {
    slot = std::make_shared<List>();
  }
  return slot;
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
