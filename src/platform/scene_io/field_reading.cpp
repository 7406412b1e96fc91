/*
 * Writes JSON values into the members of C++ objects, guided by type descriptors. ApplyField
 * handles one member: references and events are queued in Pending, a single value goes to
 * ApplyValue, and a list is emptied and then filled by one ApplyValue call per element. ApplyValue
 * checks the JSON against the field's kind, converts it and stores it through an untyped address.
 * For a record it finds each key with FindField and goes back to ApplyField, so records can nest.
 */
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "platform/scene_io/scene_loader_impl.h"

namespace engine {

using scene_io::FiniteNumber;
using scene_io::json;
using scene_io::KindName;
using scene_io::Number;
using scene_io::Place;
using scene_io::ReadVector3;

namespace {

// With array set, addr must point to a std::vector<E>, otherwise to an E; the casts cannot check
// this. Narrowing n is harmless because SetInt has already held it to E's range.
template <class E>
void StoreInt(void* addr, long long n, bool array) {
  if (array) {
    static_cast<std::vector<E>*>(addr)->push_back(static_cast<E>(n));
  } else {
    *static_cast<E*>(addr) = static_cast<E>(n);
  }
}

// Returns false when v does not fit or the element type is not listed, and leaves the message to
// the caller. Types are matched by typeid, so long needs its own case even where another type has
// the same width.
bool SetInt(const FieldInfo& f, void* addr, const json& v, bool array) {
  const std::type_index t = f.ElementType;
  long long n = 0;
// The number travels as a long long, so the upper bound is cut to fit one: unsigned char takes 0
// to 255, but unsigned long long stops at 9223372036854775807.
#define BUOY_INT_CASE(TYPE)                                                                      \
  if (t == typeid(TYPE)) {                                                                       \
    constexpr auto hi = std::numeric_limits<TYPE>::max() > std::numeric_limits<long long>::max() \
                            ? std::numeric_limits<long long>::max()                              \
                            : static_cast<long long>(std::numeric_limits<TYPE>::max());          \
    if (!JsonWholeNumber(v, static_cast<long long>(std::numeric_limits<TYPE>::min()), hi, n)) {  \
      return false;                                                                              \
    }                                                                                            \
    StoreInt<TYPE>(addr, n, array);                                                              \
    return true;                                                                                 \
  }
  BUOY_INT_CASE(int)
  BUOY_INT_CASE(unsigned)
  BUOY_INT_CASE(short)
  BUOY_INT_CASE(unsigned short)
  BUOY_INT_CASE(signed char)
  BUOY_INT_CASE(unsigned char)
  BUOY_INT_CASE(long)
  BUOY_INT_CASE(long long)
  BUOY_INT_CASE(unsigned long)
  BUOY_INT_CASE(unsigned long long)
#undef BUOY_INT_CASE
  return false;
}

// Values the descriptor marks positive (masses, sizes, resolutions) must be above zero.
void CheckPositive(const FieldInfo& f, std::initializer_list<double> values, const json& v,
                   const Place& at) {
  if (!f.Positive) {
    return;
  }
  // Written as "not above zero" so that NaN fails too. One bad component is enough: [1, 0, 2] is
  // refused as a whole.
  for (double d : values) {
    if (!(d > 0)) {
      at.Fail("must be greater than 0, found " + ShortJson(v));
    }
  }
}

// For plain element types the file's list replaces the default one: {1, 2} in code and [3] in the
// file give {3}. This runs before any element is read, so even an empty array fails for an
// unsupported type.
void ClearVector(const FieldInfo& f, void* addr, const Place& at) {
  std::type_index t = f.ElementType;
  if (f.Kind == FieldKind::Struct) {
    // Struct vectors are cleared by re-creating them element by element below.
    std::size_t n = f.StructType->VectorSize(addr);
    if (n != 0) {
      at.Fail("a list of records must start empty");  // defaults are never authored in code
    }
    return;
  }
#define BUOY_CLEAR(TYPE)                            \
  if (t == typeid(TYPE)) {                          \
    static_cast<std::vector<TYPE>*>(addr)->clear(); \
    return;                                         \
  }
  // clang-format off
  BUOY_CLEAR(bool) BUOY_CLEAR(int) BUOY_CLEAR(unsigned) BUOY_CLEAR(float) BUOY_CLEAR(double)
  BUOY_CLEAR(std::string) BUOY_CLEAR(Vector2) BUOY_CLEAR(Vector3) BUOY_CLEAR(Quaternion)
  BUOY_CLEAR(Color)
#undef BUOY_CLEAR
  at.Fail("lists of this element type cannot be read from a file");
  // clang-format on
}

template <class T>
void Store(void* addr, T value, bool array) {
  if (array) {
    static_cast<std::vector<T>*>(addr)->push_back(std::move(value));
  } else {
    *static_cast<T*>(addr) = std::move(value);
  }
}

}  // namespace

// The search goes from the most derived type to its bases, so a derived field hides a base field
// of the same name. owner receives the type that declares the field and is left unchanged when
// nothing matches.
const FieldInfo* SceneLoader::Impl::FindField(const TypeDescriptor& d, const std::string& name,
                                              const TypeDescriptor*& owner) {
  for (const TypeDescriptor* t = &d; t; t = t->Base) {
    for (const FieldInfo& f : t->Fields) {
      if (f.Name == name) {
        owner = t;
        return &f;
      }
    }
  }
  return nullptr;
}

void SceneLoader::Impl::ApplyField(const FieldInfo& f, void* self, const json& v, const Place& at,
                                   SceneObject* prefabRoot) {
  // Build creates objects one at a time, so a reference may name one that does not exist yet. It
  // is queued with its place and prefab root instead of being resolved here.
  if (f.Kind == FieldKind::Reference || f.Kind == FieldKind::Event) {
    if (f.Mark != Marker::None) {
      at.Fail("this field is filled by injection, not by the file");
    }
    if (f.IsArray && !v.is_array()) {
      at.Fail("expected an array of references");
    }
    Pending.push_back({at, &f, self, v, prefabRoot});
    return;
  }
  void* addr = f.AddressAt(self);
  if (!f.IsArray) {
    ApplyValue(f, addr, v, at, false, prefabRoot);
    return;
  }
  if (!v.is_array()) {
    at.Fail(std::string("expected an array, found ") + KindName(v));
  }
  ClearVector(f, addr, at);
  for (std::size_t i = 0; i < v.size(); ++i) {
    // A fresh copy per element keeps indexes from piling up: the third element's path ends in [2].
    Place item = at;
    item.Field += "[" + std::to_string(i) + "]";
    ApplyValue(f, addr, v[i], item, true, prefabRoot);
  }
}

void SceneLoader::Impl::ApplyValue(const FieldInfo& f, void* addr, const json& v, const Place& at,
                                   bool array, SceneObject* prefabRoot) {
  // The cases below convert v straight after calling this, so they count on Fail not returning.
  auto wrong = [&](const char* expected) {
    at.Fail(std::string("expected ") + expected + ", found " + ShortJson(v));
  };
  switch (f.Kind) {
    case FieldKind::Bool:
      if (!v.is_boolean()) wrong("true or false");
      Store<bool>(addr, v.get<bool>(), array);
      return;
    case FieldKind::Int:
      if (!SetInt(f, addr, v, array)) wrong("a whole number in range");
      if (f.Positive) CheckPositive(f, {v.get<double>()}, v, at);
      return;
    case FieldKind::Float: {
      const float n = Number(v, at);
      CheckPositive(f, {n}, v, at);
      Store<float>(addr, n, array);
      return;
    }
    case FieldKind::Double: {
      const double n = FiniteNumber(v, at);
      CheckPositive(f, {n}, v, at);
      Store<double>(addr, n, array);
      return;
    }
    case FieldKind::String:
      if (!v.is_string()) wrong("a text");
      Store<std::string>(addr, v.get<std::string>(), array);
      return;
    case FieldKind::Vector2:
      if (!v.is_array() || v.size() != 2) wrong("[x, y]");
      {
        const Vector2 n{Number(v[0], at), Number(v[1], at)};
        CheckPositive(f, {n.x, n.y}, v, at);
        Store<Vector2>(addr, n, array);
      }
      return;
    case FieldKind::Vector3: {
      const Vector3 n = ReadVector3(v, at);
      CheckPositive(f, {n.x, n.y, n.z}, v, at);
      Store<Vector3>(addr, n, array);
      return;
    }
    case FieldKind::Quaternion:
      // Four numbers are a quaternion and are scaled to unit length, so [0, 0, 0, 2] is stored as
      // [0, 0, 0, 1]. Anything else goes to ReadVector3 as Euler angles.
      if (v.is_array() && v.size() == 4) {
        const Quaternion q(Number(v[0], at), Number(v[1], at), Number(v[2], at), Number(v[3], at));
        if (!(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w > 1e-12f)) {
          at.Fail("a rotation [x, y, z, w] must not be all zeros");
        }
        Store<Quaternion>(addr, q.Normalized(), array);
      } else {
        Store<Quaternion>(addr, Quaternion::Euler(ReadVector3(v, at)), array);
      }
      return;
    case FieldKind::Color:
      if (!v.is_array() || (v.size() != 3 && v.size() != 4)) wrong("[r, g, b] or [r, g, b, a]");
      Store<Color>(addr,
                   Color(Number(v[0], at), Number(v[1], at), Number(v[2], at),
                         v.size() == 4 ? Number(v[3], at) : 1.0f),
                   array);
      return;
    case FieldKind::Enum: {
      if (array) at.Fail("lists of enumerations cannot be read from a file");
      long long value = 0;
      if (v.is_number_integer() || v.is_number_unsigned()) {
        // The range is that of a signed integer of the enum's size, with size 0 taken as 4 bytes.
        // One byte gives 8 bits and hi = 127, so -128 to 127. At 64 bits the shift would overflow,
        // hence the separate case.
        const long long bits = 8 * static_cast<long long>(f.EnumSize == 0 ? 4 : f.EnumSize);
        const long long hi =
            bits >= 64 ? std::numeric_limits<long long>::max() : (1LL << (bits - 1)) - 1;
        if (!JsonWholeNumber(v, -hi - 1, hi, value)) wrong("an enumeration value in range");
        // Flags enumerations combine their named values, so any value in range is accepted.
      } else if (v.is_string() && !f.EnumValues.empty()) {
        bool found = false;
        for (const auto& [name, n] : f.EnumValues) {
          if (name == v.get<std::string>()) {
            value = n;
            found = true;
          }
        }
        if (!found) wrong("one of the enumeration's names");
      } else {
        wrong("an enumeration value");
      }
      // The write is as wide as the enum, so neighbouring members stay untouched; sizes 0 and 4
      // both use the default case.
      switch (f.EnumSize) {
        case 1:
          *static_cast<std::int8_t*>(addr) = static_cast<std::int8_t>(value);
          break;
        case 2:
          *static_cast<std::int16_t*>(addr) = static_cast<std::int16_t>(value);
          break;
        case 8:
          *static_cast<std::int64_t*>(addr) = static_cast<std::int64_t>(value);
          break;
        default:
          *static_cast<std::int32_t*>(addr) = static_cast<std::int32_t>(value);
          break;
      }
      return;
    }
    case FieldKind::Struct: {
      if (!v.is_object()) wrong("an object of fields");
      void* self = addr;
      // A list element is appended with its defaults and then filled in place, so keys missing
      // from the JSON keep those defaults. A single record likewise keeps its present values.
      if (array) {
        f.StructType->AppendDefault(addr);
        self = f.StructType->VectorElement(addr, f.StructType->VectorSize(addr) - 1);
      }
      for (auto it = v.begin(); it != v.end(); ++it) {
        Place sub = at;
        sub.Field += "." + it.key();
        const TypeDescriptor* owner = nullptr;
        const FieldInfo* field = FindField(*f.StructType, it.key(), owner);
        if (!field) sub.Fail("no such field");
        ApplyField(*field, self, *it, sub, prefabRoot);
      }
      return;
    }
    case FieldKind::Reference:
    case FieldKind::Event:
      // ApplyField queues these kinds earlier, so reaching this point is an error.
      break;
  }
  at.Fail("this field cannot be read from a file");
}

}  // namespace engine
