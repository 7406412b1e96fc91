#pragma once
// The store's file on the platform's file system. A write goes to a temporary file beside the
// file whose name is this writer's own ("<file>.tmp.<process>.<writer>", so two stores or two
// processes on one path never write into each other's temporary), is flushed to disk, renamed
// over the file, and the folder is flushed too so the rename itself survives a power cut: a
// crash mid-write leaves either the old file or the new one, never a cut one.
#include <cstdint>
#include <string>

#include "template/savable/i_file_interface.h"

namespace framework {

class PlatformFileInterface final : public IFileInterface {
 public:
  void WriteBytes(const std::string& filePath, std::span<const std::uint8_t> bytes) override;
  std::vector<std::uint8_t> ReadBytes(const std::string& filePath) override;

  PlatformFileInterface();
  std::string TemporaryPathOf(const std::string& filePath) const;

 private:
  std::uint64_t _writer;
};

}  // namespace framework
