/*
 * Runs a program with its stdout and stderr joined in one pipe and collects what it prints in
 * `_output`. Both waiting methods read through ReadSome, so the pipe is emptied while they wait
 * and a talkative child does not block on a full one. `_pid` and `_fd` turn to -1 once the child
 * is reaped or the pipe is closed, and the later calls and the destructor rely on that to avoid
 * acting on either twice.
 */
#include "child_process.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace app_testing {

using Clock = std::chrono::steady_clock;

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& env) {
  int fds[2];
  if (pipe(fds) != 0) {
    return;
  }
  _pid = fork();
  if (_pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    dup2(fds[1], STDERR_FILENO);
    close(fds[0]);
    close(fds[1]);
    for (const std::string& e : env) {
      std::size_t eq = e.find('=');
      std::string name = e.substr(0, eq), value = e.substr(eq + 1);
      if (value.empty()) {
        unsetenv(name.c_str());
      } else {
        setenv(name.c_str(), value.c_str(), 1);
      }
    }
    std::vector<char*> args;
    for (const std::string& a : argv) {
      args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    execv(args[0], args.data());
    // Reached only if execv fails. _exit skips the exit handlers and buffered output inherited
    // from the parent; 127 is the shell's code for a command not found.
    _exit(127);
  }
  // While the parent held this write end, reading would never report the end of output.
  close(fds[1]);
  _fd = fds[0];
}

ChildProcess::~ChildProcess() {
  if (_pid > 0) {
    kill(_pid, SIGKILL);
    waitpid(_pid, nullptr, 0);
  }
  if (_fd >= 0) {
    close(_fd);
  }
}

// False has two meanings: on a timeout `_fd` stays open, at the end of output or on an error it
// becomes -1. WaitForLine tells them apart by that.
bool ChildProcess::ReadSome(std::chrono::milliseconds limit) {
  pollfd p{_fd, POLLIN, 0};
  if (_fd < 0 || poll(&p, 1, static_cast<int>(limit.count())) <= 0) {
    return false;
  }
  char buffer[4096];
  ssize_t n = read(_fd, buffer, sizeof buffer);
  if (n <= 0) {
    close(_fd);
    _fd = -1;
    return false;
  }
  _output.append(buffer, static_cast<std::size_t>(n));
  return true;
}

bool ChildProcess::WaitForLine(const std::string& part, std::chrono::milliseconds limit) {
  const auto end = Clock::now() + limit;
  for (;;) {
    std::size_t at = _output.find(part, _scanned);
    if (at != std::string::npos) {
      std::size_t eol = _output.find('\n', at);
      // The next search starts after this line, so one line does not answer two waits.
      _scanned = eol == std::string::npos ? _output.size() : eol + 1;
      return true;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    if (left.count() <= 0 || (!ReadSome(left) && _fd < 0)) {
      return _output.find(part, _scanned) != std::string::npos;
    }
  }
}

int ChildProcess::Wait(std::chrono::milliseconds limit) {
  const auto end = Clock::now() + limit;
  while (_pid > 0) {
    int status = 0;
    pid_t done = waitpid(_pid, &status, WNOHANG);
    if (done == _pid) {
      _pid = -1;
      // Output written just before the exit may still be in the pipe.
      while (ReadSome(std::chrono::milliseconds(0))) {
      }
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (Clock::now() > end) {
      kill(_pid, SIGKILL);
      waitpid(_pid, nullptr, 0);
      _pid = -1;
      return -1;
    }
    if (!ReadSome(std::chrono::milliseconds(50))) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  return -1;
}

int ChildProcess::Stop(std::chrono::milliseconds limit) {
  if (_pid > 0) {
    kill(_pid, SIGTERM);
  }
  return Wait(limit);
}

}  // namespace app_testing
