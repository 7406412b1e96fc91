#pragma once
// Scene files: JSON trees of scene objects with their components and each component's editor
// data, read through the type descriptors. Format:
//
//   { "objects": [ {
//       "name": "Rope", "active": true, "layer": "Hook", "tag": "Untagged",
//       "position": [0, 4, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],   (local; Euler degrees)
//       "components": [ { "type": "HookHandler", "enabled": true,
//                         "fields": { "HookSpeed": 3.5,
//                                     "_target": { "object": "Boat/Seat" },            reference
//                                     "_head":   { "object": "./Head", "component": "HeadHandler"
//                                     },
//                                     "_config": { "asset": "configs/general.json", "type":
//                                     "GeneralConfigs" }, "OnAttach": [ { "object": "Gate",
//                                     "component": "GateAttach",
//                                                     "operation": "Open", "argument": 1 } ] } } ],
//       "children": [ ... ] },
//     { "name": "Rope2", "prefab": "prefabs/rope.json", "position": [3, 4, 0],
//       "children": [ { "name": "Head", "position": [3, 0, 0] } ] } ] }
//
// Paths name objects from the scene's roots ("Boat/Seat"); a path starting with "./" (or ".")
// is relative to the nearest enclosing prefab instance, so a prefab can refer to its own parts.
// A prefab file holds one object (its "object" key); an instance is that object with the
// instance's keys laid over it: plain keys replace, components merge by type (and occurrence),
// fields replace one by one, children merge by name (unknown names are appended).
//
// Every error names the file, the object path and the field, and a failed load creates nothing:
// the objects are only created once the whole file (prefabs included) has been checked.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace engine {

class SceneLoader {
 public:
  // `levelsRoot` is the folder scene, prefab and asset paths are relative to.
  explicit SceneLoader(std::filesystem::path levelsRoot);

  // Fills `scene` from the file. On failure returns false, leaves the scene as it was and sets
  // `error` (also logged).
  bool Load(Scene& scene, const std::string& relativePath, std::string* error = nullptr);
  bool LoadFromText(Scene& scene, const std::string& text, const std::string& fileName,
                    std::string* error = nullptr);

  // Reads "build.json": { "scenes": [ { "name": "Loader", "path": "scenes/loader.json" }, ... ] }.
  bool ReadBuildList(const std::string& relativePath, std::vector<BuildEntry>& out,
                     std::string* error = nullptr);
  // A builder for Engine::SetSceneBuilder that loads each entry's path.
  SceneBuilder MakeBuilder();

  // An asset (a registered plain object type, e.g. a tuning record) from a JSON file of its
  // fields; loaded once per path and type and kept as long as this loader (references to it
  // read as empty afterwards).
  Object* LoadAsset(const std::string& relativePath, const std::string& typeName,
                    std::string* error = nullptr);

  const std::filesystem::path& Root() const { return _root; }

 private:
  struct Impl;
  std::filesystem::path _root;
  std::map<std::string, std::unique_ptr<Object>> _assets;  // "full path#type" -> asset
};

}  // namespace engine
