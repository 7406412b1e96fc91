/*
 * Looks up described classes, their fields and their operations, and uses those lookups to run
 * events. A descriptor lists just its own class's members, so searches follow the Base links
 * upward from the most-derived class. Event::Invoke goes from the target's run-time type to its
 * descriptor in the global registry, then to the operation by name.
 */
#include "platform/core/type_descriptor.h"

#include "platform/core/log.h"

namespace engine {

std::vector<const FieldInfo*> TypeDescriptor::AllFields() const {
  std::vector<const FieldInfo*> out;
  for (const TypeDescriptor* d = this; d; d = d->Base) {
    for (const FieldInfo& f : d->Fields) {
      out.push_back(&f);
    }
  }
  return out;
}

// The most-derived match wins, so a field redeclared under the same name hides the base's.
const FieldInfo* TypeDescriptor::FindField(const std::string& name) const {
  for (const TypeDescriptor* d = this; d; d = d->Base) {
    for (const FieldInfo& f : d->Fields) {
      if (f.Name == name) {
        return &f;
      }
    }
  }
  return nullptr;
}

const OperationInfo* TypeDescriptor::FindOperation(const std::string& name) const {
  for (const TypeDescriptor* d = this; d; d = d->Base) {
    for (const OperationInfo& op : d->Operations) {
      if (op.Name == name) {
        return &op;
      }
    }
  }
  return nullptr;
}

bool TypeDescriptor::IsA(std::type_index type) const {
  for (const TypeDescriptor* d = this; d; d = d->Base) {
    if (d->Type == type) {
      return true;
    }
  }
  return false;
}

TypeRegistry& TypeRegistry::Global() {
  static TypeRegistry registry;
  return registry;
}

void TypeRegistry::Add(const std::string& name, Entry entry) {
  // The descriptor is read before the entry is moved away below. Registering a name again replaces
  // its entry.
  _byType[entry.Descriptor->Type] = entry.Descriptor;
  _byName[name] = std::move(entry);
}

const TypeRegistry::Entry* TypeRegistry::Find(const std::string& name) const {
  auto it = _byName.find(name);
  return it == _byName.end() ? nullptr : &it->second;
}

// Matches the exact type: an unregistered class is not found through a registered base.
const TypeDescriptor* TypeRegistry::FindByType(std::type_index type) const {
  auto it = _byType.find(type);
  return it == _byType.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::Names() const {
  std::vector<std::string> out;
  for (const auto& [name, entry] : _byName) {
    out.push_back(name);
  }
  return out;
}

// Runs bindings first, then listeners. A std::exception from one is logged and the rest still run.
void Event::Invoke() const {
  // Copies: an operation may rebind this event.
  std::vector<EventBinding> bindings = Bindings;
  for (const EventBinding& b : bindings) {
    Object* target = b.Target.Get();
    if (!target) {
      Log::Warning("Event target for " + b.Operation + " is missing");
      continue;
    }
    const TypeDescriptor* d = TypeRegistry::Global().FindByType(typeid(*target));
    const OperationInfo* op = d ? d->FindOperation(b.Operation) : nullptr;
    if (!op) {
      Log::Warning("Event target " + target->TypeName() + " has no operation " + b.Operation);
      continue;
    }
    try {
      // An argument of another type than the operation takes is replaced by a default value, such
      // as 0 for an int.
      op->Invoke(*target, b.Argument);
    } catch (const std::exception& e) {
      Log::Error("Exception in event operation " + target->TypeName() + "." + b.Operation + ": " +
                 e.what());
    }
  }
  // Copied only now, so a listener added by an operation above is still called this time.
  std::vector<std::function<void()>> listeners = _listeners;
  for (const auto& l : listeners) {
    try {
      l();
    } catch (const std::exception& e) {
      Log::Error(std::string("Exception in an event listener: ") + e.what());
    }
  }
}

}  // namespace engine
