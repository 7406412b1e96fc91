#include "template/savable/platform_file_interface.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

#include "platform/core/file_reading.h"
#include "platform/core/stale_files.h"
#include "template/savable/save_file_error.h"

namespace framework {
namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
  throw SaveFileError("Cannot " + what + " save file \"" + path + "\": " + std::strerror(error));
}

// write may accept fewer bytes than asked, so each pass resumes at `done`. EINTR means nothing was
// written, and the same piece is tried again.
void WriteAll(int fd, std::span<const std::uint8_t> bytes, const std::string& path) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      Fail("write", path, errno);
    }
    done += static_cast<std::size_t>(n);
  }
}

// Writes the whole temporary file and flushes it to disk; closes it in every case.
void WriteTemporary(const std::string& temporary, std::span<const std::uint8_t> bytes) {
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Fail("create", temporary, errno);
  }
  try {
    WriteAll(fd, bytes, temporary);
    // The content must be on disk before the rename; otherwise the new name could survive a power
    // cut without its data.
    if (::fsync(fd) != 0) {
      Fail("flush", temporary, errno);
    }
  } catch (...) {
    ::close(fd);
    throw;
  }
  // close can report a late write error, so it counts as a failure here; in the handler above, the
  // first error is already on its way.
  if (::close(fd) != 0) {
    Fail("close", temporary, errno);
  }
}

// The rename is only durable once the folder's entry is on disk. Some file systems cannot flush a
// folder (EINVAL): nothing more can be done there.
void SyncFolderOf(const std::string& filePath) {
  std::filesystem::path folder = std::filesystem::path(filePath).parent_path();
  // A bare name such as "save.dat" has no parent path and lies in the working directory.
  if (folder.empty()) {
    folder = ".";
  }
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    Fail("open the folder of", filePath, errno);
  }
  const int synced = ::fsync(fd);
  // Kept before close, which may overwrite errno.
  const int error = errno;
  ::close(fd);
  if (synced != 0 && error != EINVAL && error != EROFS) {
    Fail("flush the folder of", filePath, error);
  }
}

}  // namespace

// The counter is atomic and shared by the process, so instances created on different threads still
// get different numbers, starting from 1.
PlatformFileInterface::PlatformFileInterface() {
  static std::atomic<std::uint64_t> writers{0};
  _writer = ++writers;
}

// The name is the same for each write of this instance to a path, so such writes must not overlap.
// It stays in the target's folder because rename does not work across file systems.
std::string PlatformFileInterface::TemporaryPathOf(const std::string& filePath) const {
  return filePath + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(_writer);
}

void PlatformFileInterface::WriteBytes(const std::string& filePath,
                                       std::span<const std::uint8_t> bytes) {
  const std::string temporary = TemporaryPathOf(filePath);
  try {
    WriteTemporary(temporary, bytes);
    if (::rename(temporary.c_str(), filePath.c_str()) != 0) {
      Fail("replace", filePath, errno);
    }
  } catch (...) {
    ::unlink(temporary.c_str());  // a directory in the way stays; unlink refuses it
    throw;
  }
  SyncFolderOf(filePath);
}

std::vector<std::uint8_t> PlatformFileInterface::ReadBytes(const std::string& filePath) {
  // The temporaries of writers that were killed mid-write; the store reads its file once, at
  // its start, which is when they can go.
  engine::RemoveStaleTemporaries(filePath);
  std::string text, error;
  switch (engine::ReadWholeFile(filePath, engine::kMaxSaveFileBytes, text, error,
                                "Cannot read save file \"" + filePath + "\"")) {
    case engine::ReadResult::Missing:
      return {};
    case engine::ReadResult::Failed:
      throw SaveFileError(error);
    case engine::ReadResult::Read:
      break;
  }
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace framework
