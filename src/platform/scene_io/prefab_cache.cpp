#include "platform/scene_io/prefab_cache.h"

#include <map>
#include <mutex>

namespace engine::scene_io {
namespace {

struct Entry {
  std::string Text;
  ParsedFile Document;
};

struct Table {
  std::mutex Guard;
  std::map<std::string, Entry> Files;
};

// Never destroyed: loads that run during static destruction still find it.
Table& Prefabs() {
  static Table* table = new Table();
  return *table;
}

}  // namespace

ParsedFile CachedPrefab(const std::string& key, const std::string& text,
                        const std::function<json()>& parse) {
  Table& table = Prefabs();
  {
    std::lock_guard<std::mutex> lock(table.Guard);
    auto it = table.Files.find(key);
    if (it != table.Files.end() && it->second.Text == text) {
      return it->second.Document;
    }
  }
  // Parsed outside the lock; two threads meeting here both parse, and the last one stays.
  ParsedFile parsed = std::make_shared<const json>(parse());
  std::lock_guard<std::mutex> lock(table.Guard);
  table.Files[key] = Entry{text, parsed};
  return parsed;
}

}  // namespace engine::scene_io
