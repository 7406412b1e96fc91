#pragma once
// Type descriptors: C++ has no run-time field reflection, so each class describes itself once,
// next to its fields, in a static `Describe(TypeBuilder<Self>&)`:
//
//   static void Describe(engine::TypeBuilder<HookHandler>& t) {
//     t.Base<HeadHandler>();
//     t.Field("_rope", &HookHandler::_rope, engine::Marker::Get);   // injected
//     t.Field("HookSpeed", &HookHandler::HookSpeed);                // editor data
//     t.Operation("OnClick", &HookHandler::OnClick);                // bindable by scene events
//   }
//
// The injector reads markers (most-derived class first), the scene loader reads editor data,
// references and events, tools read everything. `TypeRegistry` maps names to descriptors and
// factories; registration is explicit (each module has a Register...Types function).
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace engine {

class Component;
class TypeDescriptor;

enum class Marker { None, In, Get, GetChild, Find };  // None: editor data

enum class FieldKind {
  Bool,
  Int,
  Float,
  Double,
  String,
  Vector2,
  Vector3,
  Quaternion,
  Color,
  Enum,
  Reference,
  Event,
  Struct
};

struct FieldInfo {
  std::string Name;
  Marker Mark = Marker::None;
  FieldKind Kind = FieldKind::Int;
  bool IsArray = false;  // a std::vector of the element kind
  std::type_index ElementType = typeid(void);
  // Address of the field (the std::vector itself for arrays) inside an object of the class.
  std::function<void*(Object&)> Address;
  // The same from a pointer to the described class itself (how fields of plain structs, which
  // are not Objects, are reached). `self` points at the class T the descriptor describes.
  std::function<void*(void* self)> AddressAt;

  // References: the element type's exact identity, a derived-or-same test, and stores.
  std::string ExactTypeName;  // set when the exact type is matched through the registry
  std::function<bool(const Object&)> IsExactType;
  std::function<bool(Object&)> IsDerivedType;
  std::function<void(Object&, Object*)> SetReference;                       // single
  std::function<void(Object&, const std::vector<Object*>&)> SetReferences;  // array
  std::function<void(void* self, Object*)> SetReferenceAt;
  std::function<void(void* self, const std::vector<Object*>&)> SetReferencesAt;
  bool ReferencesComponent = true;  // false when the element type is a plain object (the bus)

  // Enums: the underlying size and the value names (optional).
  std::size_t EnumSize = 0;
  std::vector<std::pair<std::string, int>> EnumValues;
  // Structs: the nested descriptor.
  const TypeDescriptor* StructType = nullptr;
  // Editor data that must be above zero (masses, sizes, resolutions): files giving 0 or less are
  // refused by the loader.
  bool Positive = false;
};

struct OperationInfo {
  std::string Name;
  ArgumentKind Argument = ArgumentKind::None;
  std::function<void(Object&, const EventArgument&)> Invoke;
};

class TypeDescriptor {
 public:
  std::string Name;
  std::type_index Type = typeid(void);
  const TypeDescriptor* Base = nullptr;
  std::vector<FieldInfo> Fields;          // this class's own fields, in declaration order
  std::vector<OperationInfo> Operations;  // this class's own operations
  // For classes derived from Object: a pointer to the described class inside `o` (as void*), to
  // reach fields through AddressAt / SetReferenceAt. Empty for plain structs.
  std::function<void*(Object& o)> FromObject;
  // For plain structs: a fresh default value is how arrays of them grow.
  std::function<void(void* vector)> AppendDefault;  // std::vector<T>* -> push_back(T{})
  std::function<std::size_t(void* vector)> VectorSize;
  std::function<void*(void* vector, std::size_t i)> VectorElement;

  // Every field: the most-derived class's first, then each base's.
  std::vector<const FieldInfo*> AllFields() const;
  const FieldInfo* FindField(const std::string& name) const;
  const OperationInfo* FindOperation(const std::string& name) const;
  bool IsA(std::type_index type) const;
};

template <class T>
const TypeDescriptor& DescriptorOf();

namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Element = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
  using Element = T;
};
}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeDescriptor& d) : _d(d) {}

  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    _d.Base = &DescriptorOf<B>();
    return *this;
  }

  template <class F>
  TypeBuilder& Field(std::string name, F T::*member, Marker mark = Marker::None) {
    FieldInfo f;
    f.Name = std::move(name);
    f.Mark = mark;
    f.AddressAt = [member](void* self) -> void* { return &(static_cast<T*>(self)->*member); };
    if constexpr (std::is_base_of_v<Object, T>) {
      f.Address = [member](Object& o) -> void* { return &(static_cast<T&>(o).*member); };
    }
    if constexpr (detail::IsVector<F>::value) {
      f.IsArray = true;
      Classify<typename detail::IsVector<F>::Element>(f, member);
    } else {
      Classify<F>(f, member);
    }
    _d.Fields.push_back(std::move(f));
    return *this;
  }

  // An `In` field whose type is only declared here: its exact type is the registered type of
  // that name (matched at injection time).
  template <class U>
  TypeBuilder& InByName(std::string name, Ref<U> T::*member, std::string registeredTypeName) {
    FieldInfo f;
    f.Name = std::move(name);
    f.Mark = Marker::In;
    f.Kind = FieldKind::Reference;
    f.ExactTypeName = std::move(registeredTypeName);
    f.Address = [member](Object& o) -> void* { return &(static_cast<T&>(o).*member); };
    f.AddressAt = [member](void* self) -> void* { return &(static_cast<T*>(self)->*member); };
    f.SetReference = [member](Object& o, Object* v) {
      static_cast<T&>(o).*member = Ref<U>::FromObjectUnchecked(v);
    };
    f.SetReferenceAt = [member](void* self, Object* v) {
      static_cast<T*>(self)->*member = Ref<U>::FromObjectUnchecked(v);
    };
    _d.Fields.push_back(std::move(f));
    return *this;
  }

  template <class E>
  TypeBuilder& EnumNames(const std::string& field, std::vector<std::pair<std::string, int>> names) {
    for (FieldInfo& f : _d.Fields) {
      if (f.Name == field) {
        f.EnumValues = std::move(names);
      }
    }
    return *this;
  }

  // Marks fields already declared as editor data that must be above zero.
  TypeBuilder& Positive(std::initializer_list<const char*> fields) {
    for (const char* name : fields) {
      for (FieldInfo& f : _d.Fields) {
        if (f.Name == name) {
          f.Positive = true;
        }
      }
    }
    return *this;
  }

  TypeBuilder& Operation(std::string name, void (T::*op)()) {
    _d.Operations.push_back(
        {std::move(name), ArgumentKind::None,
         [op](Object& o, const EventArgument&) { (static_cast<T&>(o).*op)(); }});
    return *this;
  }
  TypeBuilder& Operation(std::string name, void (T::*op)(bool)) {
    return Op1<bool>(std::move(name), op, ArgumentKind::Bool);
  }
  TypeBuilder& Operation(std::string name, void (T::*op)(int)) {
    return Op1<int>(std::move(name), op, ArgumentKind::Int);
  }
  TypeBuilder& Operation(std::string name, void (T::*op)(float)) {
    return Op1<float>(std::move(name), op, ArgumentKind::Float);
  }
  TypeBuilder& Operation(std::string name, void (T::*op)(std::string)) {
    return Op1<std::string>(std::move(name), op, ArgumentKind::String);
  }

 private:
  template <class A>
  TypeBuilder& Op1(std::string name, void (T::*op)(A), ArgumentKind kind) {
    _d.Operations.push_back({std::move(name), kind, [op](Object& o, const EventArgument& a) {
                               const A* v = std::get_if<A>(&a);
                               (static_cast<T&>(o).*op)(v ? *v : A{});
                             }});
    return *this;
  }

  template <class E, class F>
  void Classify(FieldInfo& f, F T::*member) {
    f.ElementType = typeid(E);
    if constexpr (std::is_same_v<E, bool>)
      f.Kind = FieldKind::Bool;
    else if constexpr (std::is_enum_v<E>) {
      f.Kind = FieldKind::Enum;
      f.EnumSize = sizeof(E);
    } else if constexpr (std::is_integral_v<E>)
      f.Kind = FieldKind::Int;
    else if constexpr (std::is_same_v<E, float>)
      f.Kind = FieldKind::Float;
    else if constexpr (std::is_same_v<E, double>)
      f.Kind = FieldKind::Double;
    else if constexpr (std::is_same_v<E, std::string>)
      f.Kind = FieldKind::String;
    else if constexpr (std::is_same_v<E, Vector2>)
      f.Kind = FieldKind::Vector2;
    else if constexpr (std::is_same_v<E, Vector3>)
      f.Kind = FieldKind::Vector3;
    else if constexpr (std::is_same_v<E, Quaternion>)
      f.Kind = FieldKind::Quaternion;
    else if constexpr (std::is_same_v<E, Color>)
      f.Kind = FieldKind::Color;
    else if constexpr (std::is_same_v<E, Event>)
      f.Kind = FieldKind::Event;
    else if constexpr (detail::IsRef<E>::value) {
      using U = typename detail::IsRef<E>::Element;
      f.Kind = FieldKind::Reference;
      f.ElementType = typeid(U);
      f.ReferencesComponent = std::is_base_of_v<Component, U> || !std::is_base_of_v<Object, U>;
      f.IsExactType = [](const Object& o) {
        return std::type_index(typeid(o)) == std::type_index(typeid(U));
      };
      f.IsDerivedType = [](Object& o) { return dynamic_cast<U*>(&o) != nullptr; };
      if constexpr (std::is_same_v<F, std::vector<E>>) {
        f.SetReferencesAt = [member](void* self, const std::vector<Object*>& values) {
          auto& vec = static_cast<T*>(self)->*member;
          vec.clear();
          for (Object* v : values) {
            vec.push_back(Ref<U>::FromObjectUnchecked(v));
          }
        };
        if constexpr (std::is_base_of_v<Object, T>) {
          f.SetReferences = [set = f.SetReferencesAt](Object& o,
                                                      const std::vector<Object*>& values) {
            set(static_cast<T*>(&o), values);
          };
        }
      } else {
        f.SetReferenceAt = [member](void* self, Object* v) {
          static_cast<T*>(self)->*member = Ref<U>::FromObjectUnchecked(v);
        };
        if constexpr (std::is_base_of_v<Object, T>) {
          f.SetReference = [set = f.SetReferenceAt](Object& o, Object* v) {
            set(static_cast<T*>(&o), v);
          };
        }
      }
    } else {
      f.Kind = FieldKind::Struct;
      f.StructType = &DescriptorOf<E>();
    }
  }

  TypeDescriptor& _d;
};

// The descriptor of T, built once from T::Describe when T has one.
template <class T>
const TypeDescriptor& DescriptorOf() {
  static const TypeDescriptor descriptor = [] {
    TypeDescriptor d;
    d.Type = typeid(T);
    d.Name = Demangle(typeid(T).name());
    if (auto colon = d.Name.rfind("::"); colon != std::string::npos) {
      d.Name = d.Name.substr(colon + 2);
    }
    if constexpr (std::is_base_of_v<Object, T>) {
      d.FromObject = [](Object& o) -> void* { return static_cast<T*>(&o); };
    } else if constexpr (std::is_default_constructible_v<T>) {
      d.AppendDefault = [](void* v) { static_cast<std::vector<T>*>(v)->emplace_back(); };
      d.VectorSize = [](void* v) { return static_cast<std::vector<T>*>(v)->size(); };
      d.VectorElement = [](void* v, std::size_t i) -> void* {
        return &(*static_cast<std::vector<T>*>(v))[i];
      };
    }
    TypeBuilder<T> builder(d);
    if constexpr (requires { T::Describe(builder); }) {
      T::Describe(builder);
    }
    return d;
  }();
  return descriptor;
}

class TypeRegistry {
 public:
  struct Entry {
    const TypeDescriptor* Descriptor = nullptr;
    std::function<Component*(class SceneObject&)> AddTo;  // empty for abstract types
    std::function<std::unique_ptr<Object>()> Create;      // assets: plain engine objects
  };

  static TypeRegistry& Global();

  template <class T>
  void Register(const std::string& name = {}) {
    Entry e;
    e.Descriptor = &DescriptorOf<T>();
    if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> &&
                  std::is_default_constructible_v<T>) {
      e.AddTo = [](SceneObject& o) -> Component* { return &AddComponentOf<T>(o); };
    } else if constexpr (std::is_base_of_v<Object, T> && !std::is_base_of_v<Component, T> &&
                         !std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      e.Create = [] { return std::unique_ptr<Object>(new T()); };
    }
    Add(name.empty() ? e.Descriptor->Name : name, std::move(e));
  }

  const Entry* Find(const std::string& name) const;
  const TypeDescriptor* FindByType(std::type_index type) const;
  std::vector<std::string> Names() const;

 private:
  template <class T>
  static T& AddComponentOf(SceneObject& o);
  void Add(const std::string& name, Entry entry);

  std::map<std::string, Entry> _byName;
  std::map<std::type_index, const TypeDescriptor*> _byType;
};

}  // namespace engine

#include "platform/core/scene_object.h"

namespace engine {
template <class T>
T& TypeRegistry::AddComponentOf(SceneObject& o) {
  return o.AddComponent<T>();
}
}  // namespace engine
