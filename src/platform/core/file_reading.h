#pragma once
// Reading a whole data file safely. A path may name anything a player's device or a designer's
// folder holds: a folder, a FIFO that never ends, /dev/zero, a symlink loop, a name too long, a
// file far larger than any real one. The file is opened without blocking, checked to be a regular
// file and read up to a size limit; every failure is a message naming the file, never an
// exception or an abort. Paths are checked through the error-code forms of std::filesystem.
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// Size limits of the files the game reads (far above any real one; a shipped level is a few KB).
constexpr std::size_t kMaxSceneFileBytes = 32u << 20;   // scenes, prefabs, assets
constexpr std::size_t kMaxDemoTrackBytes = 32u << 20;   // demo tracks
constexpr std::size_t kMaxSmallFileBytes = 1u << 20;    // build list, game settings
constexpr std::size_t kMaxPreferencesBytes = 4u << 20;  // stored preferences
constexpr std::size_t kMaxSaveFileBytes = 64u << 20;    // a keyed store's file

enum class ReadResult { Read, Missing, Failed };

// Reads all of `path` into `text`. Missing: the path names nothing (its folder may be missing,
// or a part of it be a file). Failed: `error` says why, starting with `shown` ("levels/x.json: is a
// folder, not a file"; "...: larger than the limit of 32 MB"; "...: cannot be read: Permission
// denied").
ReadResult ReadWholeFile(const std::filesystem::path& path, std::size_t limit, std::string& text,
                         std::string& error, const std::string& shown);

// "32 MB", "1 MB", "512 bytes": a limit as messages write it.
std::string SizeText(std::size_t bytes);

// What kind of thing stands at `path`, links followed: "a folder", "a FIFO", "a device", "a
// socket", "a file", "nothing" (also for a broken link), "something that cannot be read" (a
// symlink loop, a name too long, no permission).
std::string KindOfPath(const std::filesystem::path& path);

}  // namespace engine
