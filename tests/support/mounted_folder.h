#pragma once
// A small tmpfs mounted for one test: a folder that is full or read-only for real (as root a
// read-only folder is still writable, so only a read-only mount refuses a write). Mounting needs
// the right to mount; where it is missing, Mounted() is false and the test skips with Why().
#include <cstddef>
#include <filesystem>
#include <string>

namespace testing_support {

class MountedFolder {
 public:
  explicit MountedFolder(std::size_t bytes);
  ~MountedFolder();
  MountedFolder(const MountedFolder&) = delete;
  MountedFolder& operator=(const MountedFolder&) = delete;

  bool Mounted() const { return _mounted; }
  const std::string& Why() const { return _why; }
  const std::filesystem::path& Path() const { return _path; }
  // Remounts read-only (true) or writable (false); false when the remount is refused.
  bool SetReadOnly(bool readOnly);
  // Fills the folder with a file until a write fails; the file can be removed to free the space.
  std::filesystem::path Fill();

 private:
  std::filesystem::path _path;
  std::size_t _bytes;
  bool _mounted = false;
  std::string _why;
};

}  // namespace testing_support
