#include "platform/core/stale_files.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// Taken when the program's statics are set up, which is as it starts.
const std::time_t gProcessStart = std::time(nullptr);

// A stat without following a final symlink: a link is never ours to remove through.
bool OursAndOlder(const std::filesystem::path& path, bool folder) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    return false;
  }
  const bool kindOk = folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode);
  // A whole second earlier: a file made in this process's first second is never taken for stale.
  return kindOk && st.st_uid == ::getuid() && st.st_mtime < gProcessStart;
}

// The digits of `text` as a process id; -1 unless it is all digits.
long PidOf(const std::string& text) {
  if (text.empty() || text.size() > 9 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return -1;
  }
  return std::strtol(text.c_str(), nullptr, 10);
}

bool Gone(long pid) {
  return pid > 0 && pid != static_cast<long>(::getpid()) && !ProcessExists(pid);
}

}  // namespace

bool ProcessExists(long pid) {
  if (pid <= 0) {
    return false;
  }
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool RemoveStaleFile(const std::filesystem::path& path) {
  return OursAndOlder(path, false) && ::unlink(path.c_str()) == 0;
}

void RemoveStaleRunFolders(const std::filesystem::path& folder, const std::string& prefix) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0 || !Gone(PidOf(name.substr(prefix.size()))) ||
        !OursAndOlder(it->path(), true)) {
      continue;
    }
    // Another run starting at the same moment may be removing the same folder: an entry it took
    // first stops one pass, so passes go on while the folder is still there.
    std::error_code removeError;
    for (int pass = 0; pass < 8; ++pass) {
      std::filesystem::remove_all(it->path(), removeError);  // never follows the links inside
      std::error_code existsError;
      if (!removeError || !std::filesystem::exists(it->path(), existsError)) {
        break;
      }
    }
  }
}

void RemoveStaleTemporaries(const std::filesystem::path& file) {
  const std::filesystem::path folder =
      file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  const std::string prefix = file.filename().string() + ".tmp.";
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) {
      continue;
    }
    const std::string rest = name.substr(prefix.size());
    const std::size_t dot = rest.find('.');
    if (dot == std::string::npos || PidOf(rest.substr(dot + 1)) < 0 ||
        !Gone(PidOf(rest.substr(0, dot)))) {
      continue;
    }
    RemoveStaleFile(it->path());
  }
}

}  // namespace engine
