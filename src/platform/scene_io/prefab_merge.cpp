#include <map>
#include <set>

#include "platform/scene_io/prefab_cache.h"
#include "platform/scene_io/scene_loader_impl.h"

namespace engine {

using scene_io::json;
using scene_io::KindName;
using scene_io::LoadError;
using scene_io::Number;
using scene_io::Parse;
using scene_io::Place;
using scene_io::ReadText;
using scene_io::ReadVector3;

namespace {

// The text under `key` of an object, or "" (wrong kinds are reported when the node is built).
std::string TextOf(const json& node, const char* key) {
  if (!node.is_object()) {
    return "";
  }
  const auto it = node.find(key);
  return it != node.end() && it->is_string() ? it->get<std::string>() : "";
}

// Merging skips such keys, so the notes an overlay carries never overwrite those of the base.
bool Internal(const std::string& key) { return key.rfind("__", 0) == 0; }

// What an instance adds keeps the file that wrote it.
json Added(const json& node, const std::string& overFile) {
  json added = node;
  if (added.is_object() && !added.contains("__file")) {
    added["__file"] = overFile;
  }
  return added;
}

void MergeComponents(json& base, const json& over, const std::string& overFile,
                     const std::string& path) {
  std::map<std::string, int> seen;
  for (const json& oc : over) {
    if (!oc.is_object()) {
      Place{overFile, path, ""}.Fail("a component needs a \"type\"");
    }
    const std::string type = TextOf(oc, "type");
    json* match = nullptr;
    if (oc.is_object() && !type.empty()) {
      const int nth = seen[type]++;
      int count = 0;
      for (json& bc : base) {
        if (bc.is_object() && TextOf(bc, "type") == type && count++ == nth) {
          match = &bc;
          break;
        }
      }
    }
    if (!match) {
      base.push_back(Added(oc, overFile));
      continue;
    }
    for (auto it = oc.begin(); it != oc.end(); ++it) {
      if (Internal(it.key())) {
        continue;
      }
      if (it.key() == "fields" && it->is_object() &&
          (!match->contains("fields") || (*match)["fields"].is_object())) {
        for (auto f = it->begin(); f != it->end(); ++f) {
          (*match)["fields"][f.key()] = *f;
          (*match)["__fieldFiles"][f.key()] = overFile;
        }
      } else {
        (*match)[it.key()] = *it;
        (*match)["__keyFiles"][it.key()] = overFile;
      }
    }
  }
}

void MergeChildren(json& base, const json& over, const std::string& overFile,
                   const std::string& path) {
  for (const json& oc : over) {
    json* match = nullptr;
    const std::string name = TextOf(oc, "name");
    if (!name.empty()) {
      for (json& bc : base) {
        if (bc.is_object() && TextOf(bc, "name") == name) {
          match = &bc;
          break;
        }
      }
    }
    if (match) {
      MergeNode(*match, oc, overFile, path + "/" + name);
    } else {
      base.push_back(Added(oc, overFile));
    }
  }
}

}  // namespace

void MergeNode(json& base, const json& over, const std::string& overFile, const std::string& path) {
  for (auto it = over.begin(); it != over.end(); ++it) {
    if (Internal(it.key())) {
      continue;
    }
    if (it.key() == "components" && it->is_array() && base["components"].is_array()) {
      MergeComponents(base["components"], *it, overFile, path);
    } else if (it.key() == "children" && it->is_array() && base["children"].is_array()) {
      MergeChildren(base["children"], *it, overFile, path);
    } else {
      base[it.key()] = *it;
      base["__keyFiles"][it.key()] = overFile;
    }
  }
}

std::string FileOf(const json& node, const char* files, const std::string& key,
                   const std::string& fallback) {
  const auto table = node.find(files);
  if (table != node.end() && table->is_object()) {
    const auto entry = table->find(key);
    if (entry != table->end() && entry->is_string()) {
      return entry->get<std::string>();
    }
  }
  return fallback;
}

// Unnamed objects are passed over, so several may stand side by side. A value that is not an array
// is left for Expand to report.
void CheckSiblingNames(const json& siblings, const Place& at) {
  if (!siblings.is_array()) {
    return;
  }
  std::set<std::string> names;
  for (const json& s : siblings) {
    const std::string name = TextOf(s, "name");
    if (!name.empty() && !names.insert(name).second) {
      at.Fail("two objects side by side are named \"" + name +
              "\" (paths could not tell them apart)");
    }
  }
}

std::filesystem::path SceneLoader::Impl::Resolve(const std::string& relative,
                                                 const Place& at) const {
  std::filesystem::path p(relative);
  if (relative.empty() || p.is_absolute()) {
    at.Fail("a file path must be relative to the levels folder: \"" + relative + "\"");
  }
  // Whole path parts are compared: "a/../b.json" is refused although it would end up inside the
  // folder, while "a..b.json" passes.
  for (const auto& part : p) {
    if (part == "..") {
      at.Fail("a file path must stay inside the levels folder: \"" + relative + "\"");
    }
  }
  return Loader._root / p;
}

json SceneLoader::Impl::ReadJson(const std::string& relative, const Place& at,
                                 std::size_t limit) const {
  std::filesystem::path full = Resolve(relative, at);
  return Parse(ReadText(full, relative, limit), relative);
}

json SceneLoader::Impl::Expand(json node, const std::string& file, const std::string& parentPath,
                               int prefabDepth, int objectDepth) {
  Place at{file, parentPath, ""};
  if (!node.is_object()) {
    at.Fail("an object must be a JSON object, found " + std::string(KindName(node)));
  }
  if (prefabDepth > scene_io::kMaxPrefabDepth) {
    at.Fail("prefabs nest too deep (a prefab includes itself?)");
  }
  if (objectDepth > scene_io::kMaxObjectDepth) {
    at.Fail("objects nest deeper than " + std::to_string(scene_io::kMaxObjectDepth) + " levels");
  }
  if (!node.contains("__file") && ++ExpandedObjects > kMaxObjects) {
    at.Fail("the scene holds more than " + std::to_string(kMaxObjects) + " objects");
  }
  std::string nodeFile = file;
  if (node.contains("children")) {
    CheckSiblingNames(node["children"], Place{file, PathBelow(parentPath, node), ""});
  }
  if (node.contains("prefab")) {
    if (!node["prefab"].is_string()) {
      at.Fail("\"prefab\" must be a file path");
    }
    std::string prefabFile = node["prefab"].get<std::string>();
    // A missing prefab is the mistake of the object that names it.
    Place use{file, PathBelow(parentPath, node), "prefab"};
    if (KindOfPath(Resolve(prefabFile, use)) == "nothing") {
      use.Fail("no prefab file \"" + prefabFile + "\"");
    }
    const std::filesystem::path full = Resolve(prefabFile, use);
    const std::string text = ReadText(full, prefabFile);
    const scene_io::ParsedFile parsed = scene_io::CachedPrefab(
        full.lexically_normal().string(), text, [&] { return Parse(text, prefabFile); });
    const json& prefab = *parsed;
    if (!prefab.is_object() || !prefab.contains("object")) {
      Place{prefabFile, "", ""}.Fail("a prefab file holds one object under \"object\"");
    }
    json base = Expand(prefab.at("object"), prefabFile, "", prefabDepth + 1, 0);
    node.erase("prefab");
    MergeNode(base, node, file, PathBelow(parentPath, TextOf(node, "name").empty() ? base : node));
    base["__prefabRoot"] = true;
    node = std::move(base);
    nodeFile = file;  // the instance's own keys were written in this file
  }
  node["__file"] = node.contains("__file") ? node["__file"] : json(nodeFile);
  const std::string path = PathBelow(parentPath, node);
  if (node.contains("children")) {
    if (!node["children"].is_array()) {
      Place{file, path, ""}.Fail("\"children\" must be an array");
    }
    for (json& child : node["children"]) {
      std::string childFile = child.contains("__file") ? TextOf(child, "__file") : file;
      child = Expand(std::move(child), childFile, path, prefabDepth, objectDepth + 1);
    }
    CheckSiblingNames(node["children"], Place{file, path, ""});
  }
  return node;
}

std::string SceneLoader::Impl::PathBelow(const std::string& parentPath, const json& node) {
  const std::string name = TextOf(node, "name").empty() ? "?" : TextOf(node, "name");
  return parentPath.empty() ? name : parentPath + "/" + name;
}

}  // namespace engine
