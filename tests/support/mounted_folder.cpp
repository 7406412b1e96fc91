#include "tests/support/mounted_folder.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testing_support {
namespace {

std::string Options(std::size_t bytes) { return "size=" + std::to_string(bytes) + ",mode=0755"; }

}  // namespace

MountedFolder::MountedFolder(std::size_t bytes) : _bytes(bytes) {
  static int count = 0;
  _path = std::filesystem::temp_directory_path() /
          ("buoyline-mount-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
  std::error_code ec;
  std::filesystem::create_directories(_path, ec);
  if (::mount("tmpfs", _path.c_str(), "tmpfs", 0, Options(bytes).c_str()) != 0) {
    _why = std::string("cannot mount a tmpfs here (") + std::strerror(errno) +
           "): this machine does not allow the test";
    std::filesystem::remove(_path, ec);
    return;
  }
  _mounted = true;
}

MountedFolder::~MountedFolder() {
  if (_mounted) {
    ::umount2(_path.c_str(), MNT_DETACH);
  }
  std::error_code ec;
  std::filesystem::remove(_path, ec);
}

bool MountedFolder::SetReadOnly(bool readOnly) {
  const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
  return ::mount("tmpfs", _path.c_str(), "tmpfs", flags, Options(_bytes).c_str()) == 0;
}

std::filesystem::path MountedFolder::Fill() {
  const std::filesystem::path filler = _path / "filler";
  const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    return filler;
  }
  const std::vector<char> block(4096, 'x');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  // Single bytes take up what a partial block left.
  while (::write(fd, block.data(), 1) > 0) {
  }
  ::close(fd);
  return filler;
}

}  // namespace testing_support
