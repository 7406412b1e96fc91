/*
 * Turns the paths, asset names and events written in a file into live pointers, as the last step
 * of a load. ResolvePending goes through the entries collected while objects were built and hands
 * each to ResolveTarget or ResolveEvent; both find objects through FindPath. It has to run after
 * every object exists, since an entry may point at an object built later than its owner. Each
 * entry holds a raw pointer to its owner, so the owners must stay alive until the list is cleared.
 */
#include <limits>

#include "platform/scene_io/scene_loader_impl.h"

namespace engine {

using scene_io::json;
using scene_io::KindName;
using scene_io::LoadError;
using scene_io::Number;
using scene_io::Place;
using scene_io::ReadVector3;

// "./Head" looks for "Head" below the prefab root, and "." or "./" is the root itself. Other paths
// start at the scene, even one like ".Head". The result may be null, which the callers turn into
// an error naming the path.
SceneObject* SceneLoader::Impl::FindPath(const std::string& path, SceneObject* prefabRoot,
                                         const Place& at) const {
  if (path == "." || path.rfind("./", 0) == 0) {
    if (!prefabRoot) {
      at.Fail("\"" + path + "\" is relative, but the object is not inside a prefab");
    }
    if (path == "." || path == "./") {
      return prefabRoot;
    }
    return prefabRoot->Find(path.substr(2));
  }
  return TargetScene->FindObject(path);
}

Object* SceneLoader::Impl::ResolveTarget(const json& v, const FieldInfo& f, SceneObject* prefabRoot,
                                         const Place& at) {
  if (!v.is_object()) {
    at.Fail("expected a reference {\"object\": path} or {\"asset\": file, \"type\": name}");
  }
  // "asset" is tested first, so a value holding both "asset" and "object" is read as an asset.
  if (v.contains("asset")) {
    if (!v["asset"].is_string() || !v.contains("type") || !v["type"].is_string()) {
      at.Fail("an asset reference names its \"asset\" file and its \"type\"");
    }
    std::string error;
    Object* asset =
        Loader.LoadAsset(v["asset"].get<std::string>(), v["type"].get<std::string>(), &error);
    if (!asset) {
      at.Fail(error);
    }
    // The registered type name comes from the file, so the loaded asset still has to be compared
    // with what the field can hold.
    if (f.IsDerivedType && !f.IsDerivedType(*asset)) {
      at.Fail("the asset is not of the field's type");
    }
    return asset;
  }
  if (!v.contains("object") || !v["object"].is_string()) {
    at.Fail("a reference names an \"object\" path");
  }
  if (v.contains("component") && !v["component"].is_string()) {
    at.Fail("\"component\" names a component type");
  }
  std::string path = v["object"].get<std::string>();
  SceneObject* obj = FindPath(path, prefabRoot, at);
  if (!obj) {
    at.Fail("no object at \"" + path + "\"");
  }
  if (f.ElementType == typeid(SceneObject)) {
    return obj;
  }
  const TypeDescriptor* wanted = nullptr;
  // value() throws if the key holds another kind, which the check on "component" above has already
  // ruled out.
  std::string componentName = v.value("component", "");
  if (!componentName.empty()) {
    const TypeRegistry::Entry* e = TypeRegistry::Global().Find(componentName);
    if (!e) {
      at.Fail("unknown component type \"" + componentName + "\"");
    }
    wanted = e->Descriptor;
  }
  // Takes the first component, in the object's order, that passes both tests: the name if one is
  // given, and the field's own type. Naming a base type also accepts components derived from it. A
  // component whose type is not registered can match only when no name is given.
  for (const auto& c : obj->Components()) {
    const Component& component = *c;
    const TypeDescriptor* d = TypeRegistry::Global().FindByType(typeid(component));
    bool named = !wanted || (d && d->IsA(wanted->Type));
    if (named && f.IsDerivedType && f.IsDerivedType(*c)) {
      return c.get();
    }
  }
  at.Fail("\"" + path + "\" has no component of the field's type" +
          (componentName.empty() ? std::string() : " named \"" + componentName + "\""));
}

void SceneLoader::Impl::ResolveEvent(const PendingRef& p) {
  if (!p.Value.is_array()) {
    p.At.Fail("an event is a list of {\"object\", \"component\", \"operation\", \"argument\"}");
  }
  auto* ev = static_cast<Event*>(p.Field->AddressAt(p.Self));
  // The file's list replaces bindings already present instead of adding to them.
  ev->Bindings.clear();
  for (std::size_t i = 0; i < p.Value.size(); ++i) {
    const json& b = p.Value[i];
    Place at = p.At;
    // Gives the entry its own place in messages, such as "HookHandler.OnAttach[1]" for the second
    // binding.
    at.Field += "[" + std::to_string(i) + "]";
    if (!b.is_object() || !b.contains("object") || !b.contains("operation") ||
        !b["operation"].is_string()) {
      at.Fail("a binding needs \"object\" and \"operation\"");
    }
    std::string path = b["object"].is_string() ? b["object"].get<std::string>() : "";
    SceneObject* obj = FindPath(path, p.PrefabRoot, at);
    if (!obj) {
      at.Fail("no object at \"" + path + "\"");
    }
    std::string op = b["operation"].get<std::string>();
    // Without a "component" the operation is looked up on the scene object itself.
    Object* target = obj;
    const TypeDescriptor* d = TypeRegistry::Global().FindByType(typeid(SceneObject));
    if (b.contains("component")) {
      if (!b["component"].is_string()) {
        at.Fail("\"component\" names a component type");
      }
      std::string name = b["component"].get<std::string>();
      const TypeRegistry::Entry* e = TypeRegistry::Global().Find(name);
      if (!e) {
        at.Fail("unknown component type \"" + name + "\"");
      }
      target = nullptr;
      for (const auto& c : obj->Components()) {
        const Component& component = *c;
        const TypeDescriptor* cd = TypeRegistry::Global().FindByType(typeid(component));
        if (cd && cd->IsA(e->Descriptor->Type)) {
          target = c.get();
          // The descriptor of the component found is used, not that of the type named, so a
          // binding naming a base type can still call an operation registered on the derived one.
          d = cd;
          break;
        }
      }
      if (!target) {
        at.Fail("\"" + path + "\" has no component \"" + name + "\"");
      }
    }
    const OperationInfo* info = d ? d->FindOperation(op) : nullptr;
    if (!info) {
      at.Fail("no operation \"" + op + "\" on the target");
    }
    EventArgument arg;
    if (b.contains("argument")) {
      const json& a = b["argument"];
      // The operation decides which JSON kind is accepted, so the stored argument has the type it
      // expects. A "argument" key given to an operation that takes none is an error, even if its
      // value is null.
      switch (info->Argument) {
        case ArgumentKind::Bool:
          if (!a.is_boolean()) at.Fail("the argument must be true or false");
          arg = a.get<bool>();
          break;
        case ArgumentKind::Int: {
          long long n = 0;
          // Read as long long and held to the limits of int, so the cast below cannot change the
          // number.
          if (!JsonWholeNumber(a, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                               n)) {
            at.Fail("the argument must be a whole number in range");
          }
          arg = static_cast<int>(n);
        } break;
        case ArgumentKind::Float:
          arg = Number(a, at);
          break;
        case ArgumentKind::String:
          if (!a.is_string()) at.Fail("the argument must be a text");
          arg = a.get<std::string>();
          break;
        case ArgumentKind::None:
          at.Fail("the operation takes no argument");
      }
    } else if (info->Argument != ArgumentKind::None) {
      at.Fail("the operation needs an \"argument\"");
    }
    // Reached only when everything about the binding has been checked. For an operation without an
    // argument, `arg` keeps its default value.
    ev->Bindings.push_back({Ref<Object>(target), op, arg});
  }
}

void SceneLoader::Impl::ResolvePending() {
  for (const PendingRef& p : Pending) {
    if (p.Field->Kind == FieldKind::Event) {
      ResolveEvent(p);
    } else if (p.Field->IsArray) {
      // All targets are gathered before the field is set, so a bad element leaves the field
      // untouched. A null inside the list is an error, because ResolveTarget accepts only objects.
      std::vector<Object*> targets;
      for (std::size_t i = 0; i < p.Value.size(); ++i) {
        Place at = p.At;
        at.Field += "[" + std::to_string(i) + "]";
        targets.push_back(ResolveTarget(p.Value[i], *p.Field, p.PrefabRoot, at));
      }
      // Called for an empty list as well, which sets the field to no references.
      p.Field->SetReferencesAt(p.Self, targets);
    } else if (!p.Value.is_null()) {
      // A single null is skipped, so the field keeps the value it was constructed with.
      p.Field->SetReferenceAt(p.Self, ResolveTarget(p.Value, *p.Field, p.PrefabRoot, p.At));
    }
  }
  Pending.clear();
}

}  // namespace engine
