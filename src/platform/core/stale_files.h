#pragma once
// Files a killed run leaves behind (its scratch folder, a temporary file it was writing) are
// removed by the next run that finds them; only ours: named as we name them, owned by this user,
// and last changed before this process started, and where the name carries a process id, only
// when that process no longer exists.
#include <filesystem>
#include <string>

namespace engine {

// Removes `path` when it is a regular file of this user last changed before this process started.
bool RemoveStaleFile(const std::filesystem::path& path);

// Removes the folders "<prefix><pid>" in `folder` whose process is gone (with what they hold).
void RemoveStaleRunFolders(const std::filesystem::path& folder, const std::string& prefix);

// Removes "<file>.tmp.<pid>.<n>" beside `file` whose process is gone.
void RemoveStaleTemporaries(const std::filesystem::path& file);

// Whether a process with this id exists (one of another user's counts).
bool ProcessExists(long pid);

}  // namespace engine
