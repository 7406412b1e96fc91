#include "platform/scene_io/scene_loader.h"

#include "platform/core/log.h"
#include "platform/scene_io/scene_loader_impl.h"

namespace engine {

using scene_io::json;
using scene_io::LoadError;
using scene_io::Parse;
using scene_io::Place;
using scene_io::ReadText;

namespace {

// Runs one read; any failure becomes one message naming the file. LoadError already names its
// place; anything else escaping the checks is still reported rather than ending the game.
template <class F>
bool Guarded(const std::string& file, std::string& message, F&& read) {
  // LoadError derives from std::exception, so its handler has to come first; otherwise its message
  // would get the file name a second time.
  try {
    read();
    return true;
  } catch (const LoadError& e) {
    message = e.what();
  } catch (const std::exception& e) {
    message = file + ": cannot be read: " + e.what();
  }
  return false;
}

// Returns false so that a failing function can log, fill `error` and return in one statement.
bool Report(const std::string& message, std::string* error) {
  Log::Error(message);
  if (error) *error = message;
  return false;
}

}  // namespace

SceneLoader::SceneLoader(std::filesystem::path levelsRoot) : _root(std::move(levelsRoot)) {}

bool SceneLoader::Load(Scene& scene, const std::string& relativePath, std::string* error) {
  std::string text, message;
  // The file is read before the scene is touched, so an unreadable path needs no undo.
  if (!Guarded(relativePath, message, [&] {
        Impl impl(*this);
        text = ReadText(impl.Resolve(relativePath, Place{relativePath, "", ""}), relativePath);
      })) {
    return Report(message, error);
  }
  return LoadFromText(scene, text, relativePath, error);
}

bool SceneLoader::LoadFromText(Scene& scene, const std::string& text, const std::string& fileName,
                               std::string* error) {
  Impl impl(*this);
  impl.TargetScene = &scene;
  // Marks where this load's roots begin. With two roots already present and three added before a
  // failure, the undo destroys from the back until two remain; this relies on new roots being
  // added at the end.
  const std::size_t rootsBefore = scene.Roots().size();
  // Both ways out below must close this batch with EndAwakeBatch.
  scene.BeginAwakeBatch();
  std::string message;
  const bool ok = Guarded(fileName, message, [&] {
    json doc = Parse(text, fileName);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
      throw LoadError(fileName + ": a scene file holds its objects under \"objects\"");
    }
    CheckSiblingNames(doc["objects"], Place{fileName, "", ""});
    json roots = json::array();
    for (json& node : doc["objects"]) {
      roots.push_back(impl.Expand(std::move(node), fileName, "", 0, 0));
    }
    // Repeated after expansion, because a root without a name may have received one from its
    // prefab.
    CheckSiblingNames(roots, Place{fileName, "", ""});
    // Building starts only when all roots are expanded, so a missing or malformed prefab is found
    // before any object is created.
    for (const json& node : roots) {
      impl.Build(node, nullptr, nullptr);
    }
    impl.ResolvePending();
  });
  if (!ok) {
    // Undo: nothing woke up yet, so the objects go without callbacks.
    while (scene.Roots().size() > rootsBefore) {
      scene.DestroyImmediate(*scene.Roots().back());
    }
    // Closed after the destruction, so none of the failed load's objects is left to wake.
    scene.EndAwakeBatch();
    return Report(message, error);
  }
  // Closed after the references are resolved, so objects wake with their fields already pointing
  // at each other.
  scene.EndAwakeBatch();
  return true;
}

bool SceneLoader::ReadBuildList(const std::string& relativePath, std::vector<BuildEntry>& out,
                                std::string* error) {
  std::string message;
  const bool ok = Guarded(relativePath, message, [&] {
    Impl impl(*this);
    json doc = impl.ReadJson(relativePath, Place{relativePath, "", ""}, kMaxSmallFileBytes);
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
  });
  return ok || Report(message, error);
}

// The returned function holds a pointer to this loader, so the loader must outlive it. It passes
// no `error`, so failures show only in the log and the return value.
SceneBuilder SceneLoader::MakeBuilder() {
  return [this](Scene& scene, const BuildEntry& entry) { return Load(scene, entry.Path); };
}

Object* SceneLoader::LoadAsset(const std::string& relativePath, const std::string& typeName,
                               std::string* error) {
  // Keyed by the file's write time too: an edited asset (hot reload) is read again, while what
  // the running scene holds stays alive with the loader.
  std::error_code timeError;
  auto written = std::filesystem::last_write_time(_root / relativePath, timeError);
  std::string key =
      (_root / relativePath).lexically_normal().string() + "#" + typeName + "#" +
      std::to_string(timeError ? 0LL : static_cast<long long>(written.time_since_epoch().count()));
  if (auto it = _assets.find(key); it != _assets.end()) {
    return it->second.get();
  }
  Object* raw = nullptr;
  std::string message;
  const bool ok = Guarded(relativePath, message, [&] {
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
      Place fat{relativePath, "(asset)", typeName + "." + it.key()};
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
    raw = asset.get();
    _assets[key] = std::move(asset);
  });
  if (!ok && error) {
    *error = message;  // the caller reports it with the place of the reference
  }
  return ok ? raw : nullptr;
}

}  // namespace engine
