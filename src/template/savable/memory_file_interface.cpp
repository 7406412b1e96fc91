/*
 * Holds each file as a byte vector keyed by path, with one mutex around every map access, so a
 * reader gets a whole file.
 */
#include "template/savable/memory_file_interface.h"

namespace framework {

void MemoryFileInterface::WriteBytes(const std::string& filePath,
                                     std::span<const std::uint8_t> bytes) {
  SetFile(filePath, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

std::vector<std::uint8_t> MemoryFileInterface::ReadBytes(const std::string& filePath) {
  std::lock_guard lock(_lock);
  const auto found = _files.find(filePath);
  // The copy is made under the lock. A missing path and an empty file look alike here; Exists
  // tells them apart.
  return found == _files.end() ? std::vector<std::uint8_t>{} : found->second;
}

void MemoryFileInterface::SetFile(const std::string& filePath, std::vector<std::uint8_t> bytes) {
  std::lock_guard lock(_lock);
  _files[filePath] = std::move(bytes);
}

bool MemoryFileInterface::Exists(const std::string& filePath) const {
  std::lock_guard lock(_lock);
  return _files.count(filePath) != 0;
}

}  // namespace framework
