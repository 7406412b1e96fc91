/*
 * Fills a component's marked reference fields by walking its registered descriptor and choosing a
 * search by marker. Each search gathers candidates into a list, and Store writes them through the
 * field's setters. An unmatched In field keeps its value, whereas the other markers overwrite
 * theirs with null or an empty list. The installer holds no state between calls.
 */
#include "template/di/general_installer.h"

#include <typeindex>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/type_descriptor.h"

namespace framework {
namespace {

using engine::Component;
using engine::FieldInfo;
using engine::Object;
using engine::SceneObject;

// A field with its own type test uses that. Otherwise its type is given as text and looked up in
// the registry on each call, so it matches nothing until that type is registered. The comparison
// uses the offer's run-time type, so an offer of a derived class is refused.
bool IsExact(const FieldInfo& f, const Object& offer) {
  if (f.IsExactType) {
    return f.IsExactType(offer);
  }
  if (f.ExactTypeName.empty()) {
    return false;
  }
  const engine::TypeRegistry::Entry* entry = engine::TypeRegistry::Global().Find(f.ExactTypeName);
  return entry && entry->Descriptor && entry->Descriptor->Type == std::type_index(typeid(offer));
}

// Components already marked for destruction are passed over, and a field without a derived-type
// test matches nothing.
bool Matches(const FieldInfo& f, Component& c) {
  return f.IsDerivedType && !c.IsDestroyRequested() && f.IsDerivedType(c);
}

void AppendMatches(const FieldInfo& f, const SceneObject& o, std::vector<Object*>& out) {
  for (const auto& c : o.Components()) {
    if (Matches(f, *c)) {
      out.push_back(c.get());
    }
  }
}

Object* FirstOn(const FieldInfo& f, const SceneObject& o) {
  for (const auto& c : o.Components()) {
    if (Matches(f, *c)) {
      return c.get();
    }
  }
  return nullptr;
}

// Inactive descendants included, as a single GetChild field asks.
Object* FirstBelow(const FieldInfo& f, const SceneObject& o) {
  // Depth first: the object's own components win over its children's, and one child's whole
  // subtree is searched before the next child.
  if (Object* own = FirstOn(f, o)) {
    return own;
  }
  for (const auto& child : o.Children()) {
    if (Object* found = FirstBelow(f, *child)) {
      return found;
    }
  }
  return nullptr;
}

void AllBelowActive(const FieldInfo& f, const SceneObject& o, std::vector<Object*>& out) {
  AppendMatches(f, o, out);
  for (const auto& child : o.Children()) {
    // Only children are tested, so the starting object contributes even when inactive; an inactive
    // child drops its whole subtree.
    if (child->ActiveSelf()) {
      AllBelowActive(f, *child, out);
    }
  }
}

// An empty list is written too, so a caller that wants the old value kept must not call this.
void Store(const FieldInfo& f, Component& to, const std::vector<Object*>& found) {
  if (f.IsArray) {
    if (f.SetReferences) {
      f.SetReferences(to, found);
    }
  } else if (f.SetReference) {
    f.SetReference(to, found.empty() ? nullptr : found.front());
  }
}

void FillIn(const FieldInfo& f, Component& to, const std::vector<engine::Ref<Object>>& injection) {
  std::vector<Object*> found;
  for (const engine::Ref<Object>& offer : injection) {
    Object* o = offer.Get();
    // A reference that yields null is skipped, so the offer list may outlive some of its objects.
    if (o && IsExact(f, *o)) {
      found.push_back(o);
      if (!f.IsArray) {
        break;
      }
    }
  }
  if (!found.empty()) {  // no match: the field keeps its value
    Store(f, to, found);
  }
}

void FillGet(const FieldInfo& f, Component& to) {
  std::vector<Object*> found;
  if (f.IsArray) {
    AppendMatches(f, to.GetSceneObject(), found);
  } else if (Object* o = FirstOn(f, to.GetSceneObject())) {
    found.push_back(o);
  }
  Store(f, to, found);
}

void FillGetChild(const FieldInfo& f, Component& to) {
  std::vector<Object*> found;
  if (f.IsArray) {
    AllBelowActive(f, to.GetSceneObject(), found);
  } else if (Object* o = FirstBelow(f, to.GetSceneObject())) {
    found.push_back(o);
  }
  Store(f, to, found);
}

void FillFind(const FieldInfo& f, Component& to) {
  std::vector<Object*> found;
  if (!f.IsDerivedType) {
    Store(f, to, found);
    return;
  }
  // The scene keeps this list per type until its tree changes: a scene's worth of Find fields
  // costs one pass over its components, not one pass each.
  for (Component* c : to.GetScene().ComponentsMatching(f.ElementType, f.IsDerivedType)) {
    // Tested again so that no component marked for destruction gets in, whatever the kept list
    // holds.
    if (Matches(f, *c)) {
      found.push_back(c);
      if (!f.IsArray) {
        break;
      }
    }
  }
  Store(f, to, found);
}

}  // namespace

void GeneralInstaller::Inject(Component& to,
                              const std::vector<engine::Ref<Object>>& injection) const {
  // The lookup is by run-time type, so each concrete class needs its own registration, not just
  // its base.
  const engine::TypeDescriptor* d = engine::TypeRegistry::Global().FindByType(typeid(to));
  if (!d) {
    engine::Log::Error(
        to.TypeName() +
        " is not registered with the type registry; its marked fields are not filled");
    return;
  }
  for (const FieldInfo* f : d->AllFields()) {
    if (f->Kind != engine::FieldKind::Reference) {
      continue;
    }
    switch (f->Mark) {
      case engine::Marker::In:
        FillIn(*f, to, injection);
        break;
      case engine::Marker::Get:
        FillGet(*f, to);
        break;
      case engine::Marker::GetChild:
        FillGetChild(*f, to);
        break;
      case engine::Marker::Find:
        FillFind(*f, to);
        break;
      case engine::Marker::None:
        break;
    }
  }
}

}  // namespace framework
