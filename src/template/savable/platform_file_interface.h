#pragma once
// The store's file on the platform's file system. A write goes to "<file>.tmp" beside the file,
// is flushed to disk and then renamed over the file, so a crash mid-write leaves either the old
// file or the new one, never a cut one.
#include "template/savable/file_interface.h"

namespace framework {

class PlatformFileInterface final : public IFileInterface {
 public:
  void WriteBytes(const std::string& filePath, std::span<const std::uint8_t> bytes) override;
  std::vector<std::uint8_t> ReadBytes(const std::string& filePath) override;

  static std::string TemporaryPathOf(const std::string& filePath) { return filePath + ".tmp"; }
};

}  // namespace framework
