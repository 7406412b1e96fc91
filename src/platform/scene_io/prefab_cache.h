#pragma once
// Prefab files parsed once per process and shared by every load that uses them: a scene with a
// dozen instances of a prefab, and every reload of a level, parse it once. An entry serves only
// a file whose text is exactly what was parsed (an edited prefab is parsed again, for hot
// reload, however quickly it was rewritten). Entries are immutable and handed out shared; the
// table is guarded, so engines loading on several threads may share it.
#include <functional>
#include <memory>
#include <string>

#include "platform/scene_io/scene_reading.h"

namespace engine::scene_io {

using ParsedFile = std::shared_ptr<const json>;

// The parse of `text`, the file `key`'s contents: from the table when that file last parsed to
// it, else from `parse` (which may throw a load failure; nothing is kept then).
ParsedFile CachedPrefab(const std::string& key, const std::string& text,
                        const std::function<json()>& parse);

}  // namespace engine::scene_io
