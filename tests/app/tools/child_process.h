#pragma once
// The game executable as a child process whose output a test reads line by line while it runs,
// so that the test can act (edit a level file) when the game says it is ready.
#include <chrono>
#include <string>
#include <vector>

#include <sys/types.h>

namespace app_testing {

class ChildProcess {
 public:
  // Starts `argv` with `env` added to the environment ("NAME=value"; "NAME=" unsets NAME).
  ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Reads output until a line holds `part` (true) or the time is up / the child ended (false).
  bool WaitForLine(const std::string& part, std::chrono::milliseconds limit);
  // Asks the child to stop (SIGTERM: SDL turns it into the window's close) and waits for its exit
  // code; kills it after `limit`.
  int Stop(std::chrono::milliseconds limit);
  // Waits for the child to end on its own; -1 on timeout (the child is then killed).
  int Wait(std::chrono::milliseconds limit);
  const std::string& Output() const { return _output; }

 private:
  bool ReadSome(std::chrono::milliseconds limit);
  pid_t _pid = -1;
  int _fd = -1;
  std::string _output;
  std::size_t _scanned = 0;
};

}  // namespace app_testing
