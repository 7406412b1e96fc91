#pragma once
// Whole-file access for a store, so the storage medium can be replaced (a memory medium in tests,
// the platform's files in the game). Implementations are called from the autosave thread.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace framework {

class IFileInterface {
 public:
  virtual ~IFileInterface() = default;
  // Replaces the whole file with `bytes`, creating it if needed. Throws on failure.
  virtual void WriteBytes(const std::string& filePath, std::span<const std::uint8_t> bytes) = 0;
  // All bytes of the file; empty when the file does not exist. Throws SaveFileError when the file
  // exists but cannot be read.
  virtual std::vector<std::uint8_t> ReadBytes(const std::string& filePath) = 0;
};

}  // namespace framework
