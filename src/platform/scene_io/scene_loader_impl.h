#pragma once
// The work of one load, shared by the loader's parts: prefab expansion (prefab_merge.cpp), object
// creation (object_building.cpp), editor data through the descriptors (field_reading.cpp), and
// references and events, resolved once every object exists (reference_resolving.cpp).
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/type_descriptor.h"
#include "platform/scene_io/scene_loader.h"
#include "platform/scene_io/scene_reading.h"

namespace engine {

// Lays the instance's keys over a prefab's object: plain keys replace, components merge by type
// (and occurrence), fields one by one, children by name. Each key the instance sets remembers the
// file it was written in ("__keyFiles", "__fieldFiles", a component's or child's "__file"), so
// that a mistake in an override is blamed on the scene that holds it, not on the prefab; an added
// component that is not an object (it cannot carry its file) is refused here, at `path`.
void MergeNode(scene_io::json& base, const scene_io::json& over, const std::string& overFile,
               const std::string& path);
// The file that wrote `key` of a node or component (an override's file, else `fallback`).
std::string FileOf(const scene_io::json& node, const char* files, const std::string& key,
                   const std::string& fallback);
// Fails when two objects of one list share a name.
void CheckSiblingNames(const scene_io::json& siblings, const scene_io::Place& at);

struct SceneLoader::Impl {
  using json = scene_io::json;
  using Place = scene_io::Place;

  explicit Impl(SceneLoader& loader) : Loader(loader) {}
  SceneLoader& Loader;
  Scene* TargetScene = nullptr;

  // A reference or event, kept until every object of the file exists.
  struct PendingRef {
    Place At;
    const FieldInfo* Field;
    void* Self;
    json Value;
    SceneObject* PrefabRoot;
  };
  std::vector<PendingRef> Pending;

  // Files.
  std::filesystem::path Resolve(const std::string& relative, const Place& at) const;
  json ReadJson(const std::string& relative, const Place& at,
                std::size_t limit = kMaxSceneFileBytes) const;

  // Prefab instances laid out into plain nodes, each marked with its file and prefab roots.
  json Expand(json node, const std::string& file, const std::string& parentPath, int prefabDepth,
              int objectDepth);
  static std::string PathBelow(const std::string& parentPath, const json& node);
  // Objects laid out so far: prefabs of prefabs could otherwise multiply without bound.
  static constexpr int kMaxObjects = 20000;
  int ExpandedObjects = 0;

  // Objects and their components.
  SceneObject& Build(const json& node, SceneObject* parent, SceneObject* prefabRoot);
  void AddComponent(SceneObject& obj, const json& c, const std::string& file,
                    SceneObject* prefabRoot);

  // Editor data.
  static const FieldInfo* FindField(const TypeDescriptor& d, const std::string& name,
                                    const TypeDescriptor*& owner);
  void ApplyField(const FieldInfo& f, void* self, const json& v, const Place& at,
                  SceneObject* prefabRoot);
  void ApplyValue(const FieldInfo& f, void* addr, const json& v, const Place& at, bool array,
                  SceneObject* prefabRoot);

  // References and events.
  SceneObject* FindPath(const std::string& path, SceneObject* prefabRoot, const Place& at) const;
  Object* ResolveTarget(const json& v, const FieldInfo& f, SceneObject* prefabRoot,
                        const Place& at);
  void ResolveEvent(const PendingRef& p);
  void ResolvePending();
};

}  // namespace engine
