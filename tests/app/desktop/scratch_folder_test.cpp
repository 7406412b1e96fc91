// The headless runner keeps its preferences in a scratch folder; it must go however the run ends.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Starts the executable with `args` (output discarded); returns its pid.
pid_t Start(std::vector<std::string> args) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::vector<char*> argv;
    static std::string exe = BUOYLINE_EXECUTABLE;
    argv.push_back(exe.data());
    for (std::string& a : args) {
      argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    ::execv(exe.c_str(), argv.data());
    ::_exit(127);
  }
  return pid;
}

std::filesystem::path ScratchOf(pid_t pid) {
  return std::filesystem::temp_directory_path() / ("buoyline-run-" + std::to_string(pid));
}

TEST(ScratchFolder, GoesWhenTheRunStopsEarlyOnAnError) {
  const pid_t pid = Start({"--headless", "--levels", "/nonexistent/levels"});
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_FALSE(std::filesystem::exists(ScratchOf(pid)));
}

TEST(ScratchFolder, GoesWhenTheRunIsTerminated) {
  const pid_t pid = Start({"--headless", "--levels", BUOYLINE_SOURCE_LEVELS_DIR});
  // Wait until the runner made its folder, then stop it from outside.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!std::filesystem::exists(ScratchOf(pid)) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_FALSE(std::filesystem::exists(ScratchOf(pid)));
}

// kill -9 runs no handler: the folder stays, and the next start removes it. Only folders of
// processes that are gone, by name and owner: a live process's, another name's or a plain
// file stay.
TEST(ScratchFolder, AKilledRunsFolderGoesAtTheNextStart) {
  const pid_t pid = Start({"--headless", "--levels", BUOYLINE_SOURCE_LEVELS_DIR});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!std::filesystem::exists(ScratchOf(pid) / "preferences.txt") &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(std::filesystem::exists(ScratchOf(pid))) << "a killed run leaves its folder";
  // Made before the next run starts, as a killed run's folder always is.
  const auto hourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  std::filesystem::last_write_time(ScratchOf(pid), hourAgo);
  const std::filesystem::path alive = ScratchOf(::getpid());
  const std::filesystem::path otherName = ScratchOf(pid).string() + "x";
  const std::filesystem::path plainFile = ScratchOf(pid).string() + "0";
  std::filesystem::create_directories(alive);
  std::filesystem::create_directories(otherName);
  std::ofstream(plainFile) << "not a folder";
  for (const auto& p : {alive, otherName, plainFile}) {
    std::filesystem::last_write_time(p, hourAgo);
  }

  const pid_t next = Start({"--check", "--levels", "/nonexistent/levels"});
  ::waitpid(next, &status, 0);
  EXPECT_FALSE(std::filesystem::exists(ScratchOf(pid)));
  EXPECT_TRUE(std::filesystem::exists(alive));
  EXPECT_TRUE(std::filesystem::exists(otherName));
  EXPECT_TRUE(std::filesystem::exists(plainFile));
  for (const auto& p : {alive, otherName, plainFile}) {
    std::filesystem::remove_all(p);
  }
}

}  // namespace
