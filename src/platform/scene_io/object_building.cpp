#include "platform/core/layers.h"
#include "platform/scene_io/scene_loader_impl.h"

namespace engine {

using scene_io::json;
using scene_io::KindName;
using scene_io::LoadError;
using scene_io::Number;
using scene_io::Place;
using scene_io::ReadVector3;

SceneObject& SceneLoader::Impl::Build(const json& node, SceneObject* parent,
                                      SceneObject* prefabRoot) {
  const auto fileIt = node.find("__file");
  std::string file = fileIt != node.end() && fileIt->is_string() ? fileIt->get<std::string>() : "?";
  std::string parentPath = parent ? parent->Path() : "";
  Place at{file, parentPath, ""};
  if (!node.contains("name") || !node["name"].is_string()) {
    at.Fail("an object needs a \"name\"");
  }
  static const char* known[] = {"name",     "active",   "layer",        "tag",
                                "position", "rotation", "scale",        "components",
                                "children", "__file",   "__prefabRoot", "__keyFiles"};
  auto fileOf = [&](const std::string& key) { return FileOf(node, "__keyFiles", key, file); };
  for (auto it = node.begin(); it != node.end(); ++it) {
    bool ok = false;
    for (const char* k : known) {
      ok = ok || it.key() == k;
    }
    if (!ok) {
      Place{fileOf(it.key()),
            parentPath.empty() ? node["name"].get<std::string>()
                               : parentPath + "/" + node["name"].get<std::string>(),
            it.key()}
          .Fail("unknown key");
    }
  }
  std::string name = node["name"].get<std::string>();
  if (name.size() > scene_io::kMaxNameLength) {
    Place{fileOf("name"), parentPath, "name"}.Fail(
        "a name is at most " + std::to_string(scene_io::kMaxNameLength) + " bytes, this one " +
        std::to_string(name.size()));
  }
  if (name.empty() || name.find('/') != std::string::npos) {
    Place{file, parentPath, "name"}.Fail(
        "a name is not empty and holds no \"/\" (paths use it): \"" + name + "\"");
  }
  SceneObject& obj = parent ? parent->CreateChild(name) : TargetScene->CreateObject(name);
  at.ObjectPath = obj.Path();
  if (node.contains("__prefabRoot")) {
    prefabRoot = &obj;
  }
  if (node.contains("layer")) {
    const json& l = node["layer"];
    long long layer = -1;
    if (l.is_string()) {
      layer = LayerMask::NameToLayer(l.get<std::string>());
    } else if (!JsonWholeNumber(l, 0, 31, layer)) {
      layer = -1;
    }
    if (layer < 0 || layer >= 32) {
      Place{fileOf("layer"), at.ObjectPath, "layer"}.Fail("unknown layer " + ShortJson(l));
    }
    obj.SetLayer(static_cast<int>(layer));
  }
  if (node.contains("tag")) {
    if (!node["tag"].is_string()) {
      Place{fileOf("tag"), at.ObjectPath, "tag"}.Fail("expected a text");
    }
    obj.SetTag(node["tag"].get<std::string>());
  }
  if (node.contains("position")) {
    obj.SetLocalPosition(
        ReadVector3(node["position"], {fileOf("position"), at.ObjectPath, "position"}));
  }
  if (node.contains("rotation")) {
    obj.SetLocalRotation(Quaternion::Euler(
        ReadVector3(node["rotation"], {fileOf("rotation"), at.ObjectPath, "rotation"})));
  }
  if (node.contains("scale")) {
    obj.SetLocalScale(ReadVector3(node["scale"], {fileOf("scale"), at.ObjectPath, "scale"}));
  }
  if (node.contains("components")) {
    if (!node["components"].is_array()) {
      Place{fileOf("components"), at.ObjectPath, "components"}.Fail("expected an array");
    }
    // Components an instance lists where its prefab has none were written in the instance's
    // file, as the list itself was.
    for (const json& c : node["components"]) {
      AddComponent(obj, c, fileOf("components"), prefabRoot);
    }
  }
  if (node.contains("children")) {
    for (const json& child : node["children"]) {
      Build(child, &obj, prefabRoot);
    }
  }
  if (node.contains("active")) {
    if (!node["active"].is_boolean()) {
      Place{fileOf("active"), at.ObjectPath, "active"}.Fail("expected true or false");
    }
    obj.SetActive(node["active"].get<bool>());
  }
  return obj;
}

void SceneLoader::Impl::AddComponent(SceneObject& obj, const json& c, const std::string& objectFile,
                                     SceneObject* prefabRoot) {
  // A component added by a prefab instance was written in the instance's file.
  const std::string file = c.is_object() && c.contains("__file") && c["__file"].is_string()
                               ? c["__file"].get<std::string>()
                               : objectFile;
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
  // Any key that starts with "__" is let through as bookkeeping, since rfind with position 0
  // matches only at the start. Build is stricter and accepts only the "__" keys in its list.
  for (auto it = c.begin(); it != c.end(); ++it) {
    if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields" &&
        it.key().rfind("__", 0) != 0) {
      Place{file, obj.Path(), type + "." + it.key()}.Fail(
          "unknown key (a component holds \"type\", \"enabled\" and \"fields\")");
    }
  }
  Component* component = entry->AddTo(obj);
  if (!component) {
    at.Fail("\"" + type + "\" cannot be added here");
  }
  // This comes before the fields are read, so code that reacts to SetEnabled cannot count on
  // values from the file.
  if (c.contains("enabled")) {
    if (!c["enabled"].is_boolean()) {
      Place{FileOf(c, "__keyFiles", "enabled", file), obj.Path(), type + ".enabled"}.Fail(
          "expected true or false");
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
    Place fat{FileOf(c, "__fieldFiles", it.key(), file), obj.Path(), type + "." + it.key()};
    const TypeDescriptor* owner = nullptr;
    const FieldInfo* field = FindField(*entry->Descriptor, it.key(), owner);
    if (!field) {
      fat.Fail("no such field");
    }
    // The field may be declared in a base type, and its address is worked out from an object of
    // that type. FromObject of the owner therefore turns the component into the right pointer; a
    // type without it cannot be filled.
    if (!owner->FromObject) {
      fat.Fail("the field cannot be set from a file");
    }
    ApplyField(*field, owner->FromObject(*component), *it, fat, prefabRoot);
  }
}

}  // namespace engine
