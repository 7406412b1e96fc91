#pragma once
// Files kept in memory, for tools and tests. Safe to use from the autosave thread and the main
// thread at once.
#include <map>
#include <mutex>

#include "template/savable/i_file_interface.h"

namespace framework {

class MemoryFileInterface : public IFileInterface {
 public:
  void WriteBytes(const std::string& filePath, std::span<const std::uint8_t> bytes) override;
  std::vector<std::uint8_t> ReadBytes(const std::string& filePath) override;

  void SetFile(const std::string& filePath, std::vector<std::uint8_t> bytes);
  bool Exists(const std::string& filePath) const;

 private:
  mutable std::mutex _lock;
  std::map<std::string, std::vector<std::uint8_t>> _files;
};

}  // namespace framework
