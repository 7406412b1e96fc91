#include "platform/scene_io/scene_loader.h"

#include <cstdint>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/type_descriptor.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Carries one message that already names its place.
struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Assets live for the run of the program, like the game's tuning records.
std::map<std::string, std::unique_ptr<Object>>& AssetStore() {
  static std::map<std::string, std::unique_ptr<Object>> store;
  return store;
}

std::string LineColumn(const std::string& text, std::size_t byte) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

json Parse(const std::string& text, const std::string& file) {
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    std::string what = e.what();
    if (auto colon = what.rfind(": "); colon != std::string::npos) {
      what = what.substr(colon + 2);
    }
    throw LoadError(file + ": " + LineColumn(text, e.byte) + ": broken JSON: " + what);
  }
}

std::string ReadText(const std::filesystem::path& path, const std::string& shown) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw LoadError(shown + ": cannot be read");
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Where a value sits, for messages: "file: Object/Path: Component.field".
struct Place {
  std::string File;
  std::string ObjectPath;
  std::string Field;
  std::string Text() const {
    std::string s = File + ": " + (ObjectPath.empty() ? std::string("(scene)") : ObjectPath);
    if (!Field.empty()) {
      s += ": " + Field;
    }
    return s;
  }
  [[noreturn]] void Fail(const std::string& message) const {
    throw LoadError(Text() + ": " + message);
  }
};

const char* KindName(const json& v) { return v.type_name(); }

float Number(const json& v, const Place& at) {
  if (!v.is_number()) {
    at.Fail(std::string("expected a number, found ") + KindName(v));
  }
  return v.get<float>();
}

Vector3 ReadVector3(const json& v, const Place& at) {
  if (!v.is_array() || v.size() != 3) {
    at.Fail("expected [x, y, z]");
  }
  return {Number(v[0], at), Number(v[1], at), Number(v[2], at)};
}

// ---- prefab expansion -------------------------------------------------------------------------

void MergeNode(json& base, const json& over);

void MergeComponents(json& base, const json& over) {
  std::map<std::string, int> seen;
  for (const json& oc : over) {
    std::string type = oc.value("type", "");
    int nth = seen[type]++;
    json* match = nullptr;
    int count = 0;
    for (json& bc : base) {
      if (bc.value("type", "") == type && count++ == nth) {
        match = &bc;
        break;
      }
    }
    if (!match) {
      base.push_back(oc);
      continue;
    }
    for (auto it = oc.begin(); it != oc.end(); ++it) {
      if (it.key() == "fields" && it->is_object() && (*match)["fields"].is_object()) {
        for (auto f = it->begin(); f != it->end(); ++f) {
          (*match)["fields"][f.key()] = *f;
        }
      } else {
        (*match)[it.key()] = *it;
      }
    }
  }
}

void MergeChildren(json& base, const json& over) {
  for (const json& oc : over) {
    json* match = nullptr;
    if (oc.contains("name")) {
      for (json& bc : base) {
        if (bc.value("name", "") == oc.value("name", "")) {
          match = &bc;
          break;
        }
      }
    }
    if (match) {
      MergeNode(*match, oc);
    } else {
      base.push_back(oc);
    }
  }
}

void MergeNode(json& base, const json& over) {
  for (auto it = over.begin(); it != over.end(); ++it) {
    if (it.key() == "components" && it->is_array() && base["components"].is_array()) {
      MergeComponents(base["components"], *it);
    } else if (it.key() == "children" && it->is_array() && base["children"].is_array()) {
      MergeChildren(base["children"], *it);
    } else {
      base[it.key()] = *it;
    }
  }
}

}  // namespace

struct SceneLoader::Impl {
  explicit Impl(SceneLoader& loader) : Loader(loader) {}
  SceneLoader& Loader;
  Scene* TargetScene = nullptr;

  struct PendingRef {
    Place At;
    const FieldInfo* Field;
    void* Self;
    json Value;
    SceneObject* PrefabRoot;
  };
  std::vector<PendingRef> Pending;

  std::filesystem::path Resolve(const std::string& relative, const Place& at) const {
    std::filesystem::path p(relative);
    if (relative.empty() || p.is_absolute()) {
      at.Fail("a file path must be relative to the levels folder: \"" + relative + "\"");
    }
    for (const auto& part : p) {
      if (part == "..") {
        at.Fail("a file path must stay inside the levels folder: \"" + relative + "\"");
      }
    }
    return Loader._root / p;
  }

  json ReadJson(const std::string& relative, const Place& at) const {
    std::filesystem::path full = Resolve(relative, at);
    return Parse(ReadText(full, relative), relative);
  }

  // Lays prefab instances out into plain nodes; marks each node with its file and prefab roots.
  json Expand(json node, const std::string& file, const std::string& parentPath, int depth) {
    Place at{file, parentPath, ""};
    if (!node.is_object()) {
      at.Fail("an object must be a JSON object, found " + std::string(KindName(node)));
    }
    if (depth > 16) {
      at.Fail("prefabs nest too deep (a prefab includes itself?)");
    }
    std::string nodeFile = file;
    if (node.contains("prefab")) {
      if (!node["prefab"].is_string()) {
        at.Fail("\"prefab\" must be a file path");
      }
      std::string prefabFile = node["prefab"].get<std::string>();
      json prefab = ReadJson(prefabFile, at);
      if (!prefab.is_object() || !prefab.contains("object")) {
        Place{prefabFile, "", ""}.Fail("a prefab file holds one object under \"object\"");
      }
      json base = Expand(prefab["object"], prefabFile, "", depth + 1);
      node.erase("prefab");
      MergeNode(base, node);
      base["__prefabRoot"] = true;
      node = std::move(base);
      nodeFile = file;  // the instance's own keys were written in this file
    }
    node["__file"] = node.contains("__file") ? node["__file"] : json(nodeFile);
    std::string name =
        node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "?";
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    if (node.contains("children")) {
      if (!node["children"].is_array()) {
        Place{file, path, ""}.Fail("\"children\" must be an array");
      }
      for (json& child : node["children"]) {
        std::string childFile =
            child.contains("__file") ? child["__file"].get<std::string>() : file;
        child = Expand(std::move(child), childFile, path, depth + 1);
      }
    }
    return node;
  }

  // ---- object creation ------------------------------------------------------------------------

  SceneObject& Build(const json& node, SceneObject* parent, SceneObject* prefabRoot) {
    std::string file = node.value("__file", std::string("?"));
    std::string parentPath = parent ? parent->Path() : "";
    Place at{file, parentPath, ""};
    if (!node.contains("name") || !node["name"].is_string()) {
      at.Fail("an object needs a \"name\"");
    }
    static const char* known[] = {"name",     "active",   "layer",       "tag",
                                  "position", "rotation", "scale",       "components",
                                  "children", "__file",   "__prefabRoot"};
    for (auto it = node.begin(); it != node.end(); ++it) {
      bool ok = false;
      for (const char* k : known) {
        ok = ok || it.key() == k;
      }
      if (!ok) {
        Place{file,
              parentPath.empty() ? node["name"].get<std::string>()
                                 : parentPath + "/" + node["name"].get<std::string>(),
              it.key()}
            .Fail("unknown key");
      }
    }
    std::string name = node["name"].get<std::string>();
    SceneObject& obj = parent ? parent->CreateChild(name) : TargetScene->CreateObject(name);
    at.ObjectPath = obj.Path();
    if (node.value("__prefabRoot", false)) {
      prefabRoot = &obj;
    }
    if (node.contains("layer")) {
      const json& l = node["layer"];
      int layer = l.is_number_integer()
                      ? l.get<int>()
                      : (l.is_string() ? LayerMask::NameToLayer(l.get<std::string>()) : -1);
      if (layer < 0 || layer >= 32) {
        Place{file, at.ObjectPath, "layer"}.Fail("unknown layer " + l.dump());
      }
      obj.SetLayer(layer);
    }
    if (node.contains("tag")) {
      if (!node["tag"].is_string()) {
        Place{file, at.ObjectPath, "tag"}.Fail("expected a text");
      }
      obj.SetTag(node["tag"].get<std::string>());
    }
    if (node.contains("position")) {
      obj.SetLocalPosition(ReadVector3(node["position"], {file, at.ObjectPath, "position"}));
    }
    if (node.contains("rotation")) {
      obj.SetLocalRotation(
          Quaternion::Euler(ReadVector3(node["rotation"], {file, at.ObjectPath, "rotation"})));
    }
    if (node.contains("scale")) {
      obj.SetLocalScale(ReadVector3(node["scale"], {file, at.ObjectPath, "scale"}));
    }
    if (node.contains("components")) {
      if (!node["components"].is_array()) {
        Place{file, at.ObjectPath, "components"}.Fail("expected an array");
      }
      for (const json& c : node["components"]) {
        AddComponent(obj, c, file, prefabRoot);
      }
    }
    if (node.contains("children")) {
      for (const json& child : node["children"]) {
        Build(child, &obj, prefabRoot);
      }
    }
    if (node.contains("active")) {
      if (!node["active"].is_boolean()) {
        Place{file, at.ObjectPath, "active"}.Fail("expected true or false");
      }
      obj.SetActive(node["active"].get<bool>());
    }
    return obj;
  }

  void AddComponent(SceneObject& obj, const json& c, const std::string& file,
                    SceneObject* prefabRoot) {
    Place at{file, obj.Path(), ""};
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      at.Fail("a component needs a \"type\"");
    }
    std::string type = c["type"].get<std::string>();
    const TypeRegistry::Entry* entry = TypeRegistry::Global().Find(type);
    if (!entry) {
      at.Fail("unknown component type \"" + type + "\"");
    }
    if (!entry->AddTo) {
      at.Fail("\"" + type + "\" is not a component that can be placed");
    }
    Component* component = entry->AddTo(obj);
    if (c.contains("enabled")) {
      if (!c["enabled"].is_boolean()) {
        Place{file, obj.Path(), type + ".enabled"}.Fail("expected true or false");
      }
      component->SetEnabled(c["enabled"].get<bool>());
    }
    if (!c.contains("fields")) {
      return;
    }
    if (!c["fields"].is_object()) {
      Place{file, obj.Path(), type + ".fields"}.Fail("expected an object");
    }
    for (auto it = c["fields"].begin(); it != c["fields"].end(); ++it) {
      Place fat{file, obj.Path(), type + "." + it.key()};
      const TypeDescriptor* owner = nullptr;
      const FieldInfo* field = FindField(*entry->Descriptor, it.key(), owner);
      if (!field) {
        fat.Fail("no such field");
      }
      if (!owner->FromObject) {
        fat.Fail("the field cannot be set from a file");
      }
      ApplyField(*field, owner->FromObject(*component), *it, fat, prefabRoot);
    }
  }

  static const FieldInfo* FindField(const TypeDescriptor& d, const std::string& name,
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

  template <class E>
  static bool SetIntAs(void* addr, const json& v, bool array) {
    if (!v.is_number_integer()) {
      return false;
    }
    if (array) {
      static_cast<std::vector<E>*>(addr)->push_back(static_cast<E>(v.get<long long>()));
    } else {
      *static_cast<E*>(addr) = static_cast<E>(v.get<long long>());
    }
    return true;
  }

  static bool SetInt(const FieldInfo& f, void* addr, const json& v, bool array) {
    std::type_index t = f.ElementType;
    if (!v.is_number_integer()) {
      return false;
    }
    long long n = v.get<long long>();
    auto fits = [n](long long lo, long long hi) { return n >= lo && n <= hi; };
#define BUOY_INT_CASE(TYPE)                                                \
  if (t == typeid(TYPE)) {                                                 \
    if (!fits(static_cast<long long>(std::numeric_limits<TYPE>::min()),    \
              static_cast<long long>(std::numeric_limits<TYPE>::max()))) { \
      return false;                                                        \
    }                                                                      \
    return SetIntAs<TYPE>(addr, v, array);                                 \
  }
    BUOY_INT_CASE(int)
    BUOY_INT_CASE(unsigned)
    BUOY_INT_CASE(short)
    BUOY_INT_CASE(unsigned short)
    BUOY_INT_CASE(signed char)
    BUOY_INT_CASE(unsigned char)
    BUOY_INT_CASE(long)
    BUOY_INT_CASE(long long)
#undef BUOY_INT_CASE
    if (t == typeid(unsigned long) || t == typeid(unsigned long long)) {
      return n >= 0 && SetIntAs<unsigned long long>(addr, v, array);
    }
    return false;
  }

  void ApplyField(const FieldInfo& f, void* self, const json& v, const Place& at,
                  SceneObject* prefabRoot) {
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
      Place item = at;
      item.Field += "[" + std::to_string(i) + "]";
      ApplyValue(f, addr, v[i], item, true, prefabRoot);
    }
  }

  static void ClearVector(const FieldInfo& f, void* addr, const Place& at) {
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
  static void Store(void* addr, T value, bool array) {
    if (array) {
      static_cast<std::vector<T>*>(addr)->push_back(std::move(value));
    } else {
      *static_cast<T*>(addr) = std::move(value);
    }
  }

  void ApplyValue(const FieldInfo& f, void* addr, const json& v, const Place& at, bool array,
                  SceneObject* prefabRoot) {
    auto wrong = [&](const char* expected) {
      at.Fail(std::string("expected ") + expected + ", found " + v.dump());
    };
    switch (f.Kind) {
      case FieldKind::Bool:
        if (!v.is_boolean()) wrong("true or false");
        Store<bool>(addr, v.get<bool>(), array);
        return;
      case FieldKind::Int:
        if (!SetInt(f, addr, v, array)) wrong("a whole number in range");
        return;
      case FieldKind::Float:
        if (!v.is_number()) wrong("a number");
        Store<float>(addr, v.get<float>(), array);
        return;
      case FieldKind::Double:
        if (!v.is_number()) wrong("a number");
        Store<double>(addr, v.get<double>(), array);
        return;
      case FieldKind::String:
        if (!v.is_string()) wrong("a text");
        Store<std::string>(addr, v.get<std::string>(), array);
        return;
      case FieldKind::Vector2:
        if (!v.is_array() || v.size() != 2) wrong("[x, y]");
        Store<Vector2>(addr, {Number(v[0], at), Number(v[1], at)}, array);
        return;
      case FieldKind::Vector3:
        Store<Vector3>(addr, ReadVector3(v, at), array);
        return;
      case FieldKind::Quaternion:
        if (v.is_array() && v.size() == 4) {
          Store<Quaternion>(
              addr,
              Quaternion(Number(v[0], at), Number(v[1], at), Number(v[2], at), Number(v[3], at))
                  .Normalized(),
              array);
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
        if (v.is_number_integer()) {
          value = v.get<long long>();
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
        break;
    }
    at.Fail("this field cannot be read from a file");
  }

  // ---- references -----------------------------------------------------------------------------

  SceneObject* FindPath(const std::string& path, SceneObject* prefabRoot, const Place& at) const {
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

  Object* ResolveTarget(const json& v, const FieldInfo& f, SceneObject* prefabRoot,
                        const Place& at) {
    if (!v.is_object()) {
      at.Fail("expected a reference {\"object\": path} or {\"asset\": file, \"type\": name}");
    }
    if (v.contains("asset")) {
      std::string error;
      Object* asset = Loader.LoadAsset(v.value("asset", ""), v.value("type", ""), &error);
      if (!asset) {
        at.Fail(error);
      }
      if (f.IsDerivedType && !f.IsDerivedType(*asset)) {
        at.Fail("the asset is not of the field's type");
      }
      return asset;
    }
    if (!v.contains("object") || !v["object"].is_string()) {
      at.Fail("a reference names an \"object\" path");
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
    std::string componentName = v.value("component", "");
    if (!componentName.empty()) {
      const TypeRegistry::Entry* e = TypeRegistry::Global().Find(componentName);
      if (!e) {
        at.Fail("unknown component type \"" + componentName + "\"");
      }
      wanted = e->Descriptor;
    }
    for (const auto& c : obj->Components()) {
      const TypeDescriptor* d = TypeRegistry::Global().FindByType(typeid(*c));
      bool named = !wanted || (d && d->IsA(wanted->Type));
      if (named && f.IsDerivedType && f.IsDerivedType(*c)) {
        return c.get();
      }
    }
    at.Fail("\"" + path + "\" has no component of the field's type" +
            (componentName.empty() ? std::string() : " named \"" + componentName + "\""));
  }

  void ResolveEvent(const PendingRef& p) {
    if (!p.Value.is_array()) {
      p.At.Fail("an event is a list of {\"object\", \"component\", \"operation\", \"argument\"}");
    }
    auto* ev = static_cast<Event*>(p.Field->AddressAt(p.Self));
    ev->Bindings.clear();
    for (std::size_t i = 0; i < p.Value.size(); ++i) {
      const json& b = p.Value[i];
      Place at = p.At;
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
      Object* target = obj;
      const TypeDescriptor* d = TypeRegistry::Global().FindByType(typeid(SceneObject));
      if (b.contains("component")) {
        std::string name = b.value("component", "");
        const TypeRegistry::Entry* e = TypeRegistry::Global().Find(name);
        if (!e) {
          at.Fail("unknown component type \"" + name + "\"");
        }
        target = nullptr;
        for (const auto& c : obj->Components()) {
          const TypeDescriptor* cd = TypeRegistry::Global().FindByType(typeid(*c));
          if (cd && cd->IsA(e->Descriptor->Type)) {
            target = c.get();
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
        switch (info->Argument) {
          case ArgumentKind::Bool:
            if (!a.is_boolean()) at.Fail("the argument must be true or false");
            arg = a.get<bool>();
            break;
          case ArgumentKind::Int:
            if (!a.is_number_integer()) at.Fail("the argument must be a whole number");
            arg = a.get<int>();
            break;
          case ArgumentKind::Float:
            if (!a.is_number()) at.Fail("the argument must be a number");
            arg = a.get<float>();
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
      ev->Bindings.push_back({Ref<Object>(target), op, arg});
    }
  }

  void ResolvePending() {
    for (const PendingRef& p : Pending) {
      if (p.Field->Kind == FieldKind::Event) {
        ResolveEvent(p);
      } else if (p.Field->IsArray) {
        std::vector<Object*> targets;
        for (std::size_t i = 0; i < p.Value.size(); ++i) {
          Place at = p.At;
          at.Field += "[" + std::to_string(i) + "]";
          targets.push_back(ResolveTarget(p.Value[i], *p.Field, p.PrefabRoot, at));
        }
        p.Field->SetReferencesAt(p.Self, targets);
      } else if (!p.Value.is_null()) {
        p.Field->SetReferenceAt(p.Self, ResolveTarget(p.Value, *p.Field, p.PrefabRoot, p.At));
      }
    }
    Pending.clear();
  }
};

SceneLoader::SceneLoader(std::filesystem::path levelsRoot) : _root(std::move(levelsRoot)) {}

bool SceneLoader::Load(Scene& scene, const std::string& relativePath, std::string* error) {
  std::string text;
  try {
    Impl impl(*this);
    text = ReadText(impl.Resolve(relativePath, Place{relativePath, "", ""}), relativePath);
  } catch (const LoadError& e) {
    Log::Error(e.what());
    if (error) *error = e.what();
    return false;
  }
  return LoadFromText(scene, text, relativePath, error);
}

bool SceneLoader::LoadFromText(Scene& scene, const std::string& text, const std::string& fileName,
                               std::string* error) {
  Impl impl(*this);
  impl.TargetScene = &scene;
  const std::size_t rootsBefore = scene.Roots().size();
  scene.BeginAwakeBatch();
  try {
    json doc = Parse(text, fileName);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
      throw LoadError(fileName + ": a scene file holds its objects under \"objects\"");
    }
    std::vector<json> roots;
    for (json& node : doc["objects"]) {
      roots.push_back(impl.Expand(std::move(node), fileName, "", 0));
    }
    for (const json& node : roots) {
      impl.Build(node, nullptr, nullptr);
    }
    impl.ResolvePending();
  } catch (const LoadError& e) {
    // Undo: nothing woke up yet, so the objects go without callbacks.
    while (scene.Roots().size() > rootsBefore) {
      scene.DestroyImmediate(*scene.Roots().back());
    }
    scene.EndAwakeBatch();
    Log::Error(e.what());
    if (error) *error = e.what();
    return false;
  }
  scene.EndAwakeBatch();
  return true;
}

bool SceneLoader::ReadBuildList(const std::string& relativePath, std::vector<BuildEntry>& out,
                                std::string* error) {
  try {
    Impl impl(*this);
    json doc = impl.ReadJson(relativePath, Place{relativePath, "", ""});
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
      throw LoadError(relativePath +
                      ": the build list holds \"scenes\": [{\"name\", \"path\"}, ...]");
    }
    std::vector<BuildEntry> entries;
    for (std::size_t i = 0; i < doc["scenes"].size(); ++i) {
      const json& s = doc["scenes"][i];
      if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("path") ||
          !s["path"].is_string()) {
        throw LoadError(relativePath + ": scenes[" + std::to_string(i) +
                        "]: needs a \"name\" and a \"path\"");
      }
      entries.push_back({s["name"].get<std::string>(), s["path"].get<std::string>()});
    }
    out = std::move(entries);
    return true;
  } catch (const LoadError& e) {
    Log::Error(e.what());
    if (error) *error = e.what();
    return false;
  }
}

SceneBuilder SceneLoader::MakeBuilder() {
  return [this](Scene& scene, const BuildEntry& entry) { return Load(scene, entry.Path); };
}

Object* SceneLoader::LoadAsset(const std::string& relativePath, const std::string& typeName,
                               std::string* error) {
  std::string key = (_root / relativePath).lexically_normal().string() + "#" + typeName;
  auto& store = AssetStore();
  if (auto it = store.find(key); it != store.end()) {
    return it->second.get();
  }
  try {
    Impl impl(*this);
    Place at{relativePath, "", ""};
    const TypeRegistry::Entry* entry = TypeRegistry::Global().Find(typeName);
    if (!entry || !entry->Create) {
      at.Fail("unknown asset type \"" + typeName + "\"");
    }
    json doc = impl.ReadJson(relativePath, at);
    if (!doc.is_object()) {
      at.Fail("an asset file is an object of fields");
    }
    std::unique_ptr<Object> asset = entry->Create();
    void* self = entry->Descriptor->FromObject(*asset);
    for (auto it = doc.begin(); it != doc.end(); ++it) {
      if (it.key() == "type") {
        continue;
      }
      Place fat{relativePath, "", typeName + "." + it.key()};
      const TypeDescriptor* owner = nullptr;
      const FieldInfo* field = Impl::FindField(*entry->Descriptor, it.key(), owner);
      if (!field) {
        fat.Fail("no such field");
      }
      if (field->Kind == FieldKind::Reference || field->Kind == FieldKind::Event) {
        fat.Fail("assets hold values, not references");
      }
      impl.ApplyField(*field, owner == entry->Descriptor ? self : owner->FromObject(*asset), *it,
                      fat, nullptr);
    }
    Object* raw = asset.get();
    store[key] = std::move(asset);
    return raw;
  } catch (const LoadError& e) {
    if (error) *error = e.what();
    return nullptr;
  }
}

}  // namespace engine
