#include "platform/core/file_reading.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

std::string KindOfMode(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISREG(mode)) return "a file";
  return "not a regular file";
}

struct Fd {
  int Value = -1;
  ~Fd() {
    if (Value >= 0) ::close(Value);
  }
};

}  // namespace

std::string SizeText(std::size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) {
    return std::to_string(bytes >> 20) + " MB";
  }
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) {
    return std::to_string(bytes >> 10) + " KB";
  }
  return std::to_string(bytes) + " bytes";
}

std::string KindOfPath(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? "nothing" : "something that cannot be read";
  }
  return KindOfMode(st.st_mode);
}

ReadResult ReadWholeFile(const std::filesystem::path& path, std::size_t limit, std::string& text,
                         std::string& error, const std::string& shown) {
  text.clear();
  // Non-blocking, so a FIFO in a file's place cannot hang the open; reads of a regular file
  // ignore the flag.
  Fd fd{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (fd.Value < 0) {
    const int e = errno;
    if (e == ENOENT || e == ENOTDIR) {  // ENOTDIR: a part of the path is a file
      return ReadResult::Missing;
    }
    error = shown + ": cannot be read: " + std::strerror(e);
    return ReadResult::Failed;
  }
  struct stat st {};
  if (::fstat(fd.Value, &st) != 0) {
    error = shown + ": cannot be read: " + std::strerror(errno);
    return ReadResult::Failed;
  }
  if (!S_ISREG(st.st_mode)) {
    error = shown + ": is " + KindOfMode(st.st_mode) + ", not a file";
    return ReadResult::Failed;
  }
  const std::string tooLarge = shown + ": larger than the limit of " + SizeText(limit);
  if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > limit) {
    error = tooLarge;
    return ReadResult::Failed;
  }
  // The size is a hint: the file may grow while it is read, so the limit holds for what is read.
  text.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  for (;;) {
    if (done == text.size()) {
      if (text.size() > limit) {
        text.clear();
        error = tooLarge;
        return ReadResult::Failed;
      }
      text.resize(std::min(limit + 1, std::max<std::size_t>(text.size() * 2, 4096)));
    }
    const ssize_t n = ::read(fd.Value, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      text.clear();
      error = shown + ": cannot be read: " + std::strerror(e);
      return ReadResult::Failed;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (done > limit) {
    text.clear();
    error = tooLarge;
    return ReadResult::Failed;
  }
  text.resize(done);
  return ReadResult::Read;
}

}  // namespace engine
