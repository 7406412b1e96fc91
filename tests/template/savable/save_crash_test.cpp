// The store on disk, in a child process that is killed at random moments while it saves: the
// file it leaves must always decode, and hold a state the child really had. A child that exits
// normally with its store still open gets the final write.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/log.h"
#include "template/savable/platform_file_interface.h"
#include "template/savable/savable_api.h"
#include "template/savable/save_file_format.h"

namespace {

namespace fs = std::filesystem;
using framework::DataSource;
using framework::PlatformFileInterface;
using framework::SavableAPI;
using framework::SaveFileFormat;

constexpr int Ids = 40;

class SavableCrash : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    _dir = fs::temp_directory_path() / ("buoyline-crash-" + std::to_string(::getpid()));
    fs::remove_all(_dir);
    fs::create_directories(_dir);
    _path = (_dir / "save.bin").string();
  }
  void TearDown() override { fs::remove_all(_dir); }

  // Runs `body` in a child process; returns its pid.
  template <class F>
  pid_t Spawn(F body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      body();
      std::_Exit(0);
    }
    return pid;
  }

  fs::path _dir;
  std::string _path;
};

// Round r sets every int to r, then the string to "round r": a file holds ints of at most two
// neighbouring rounds (the copy may fall inside a round) and a string of one of them. After the
// first round's write it sends one byte to `ready`.
void SaveForever(const std::string& path, int ready) {
  SavableAPI store(framework::SavableContext{path}, std::make_shared<PlatformFileInterface>());
  for (std::int32_t round = store.GetInt(0, 0) + 1;; ++round) {
    for (std::uint16_t id = 0; id < Ids; ++id) {
      store.SaveInt(id, round);
    }
    store.SaveString(0, "round " + std::to_string(round) + std::string(round % 300, '.'));
    store.WriteIfChanged();  // beside the autosave pass: the kill lands inside a write often
    if (ready >= 0) {
      const char byte = 1;
      [[maybe_unused]] const ssize_t sent = ::write(ready, &byte, 1);
      ::close(ready);
      ready = -1;
    }
  }
}

TEST_F(SavableCrash, AKilledSaverAlwaysLeavesAFileThatDecodes) {
  std::mt19937 rng(1234);
  int decoded = 0;
  for (int kill = 0; kill < 200; ++kill) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = Spawn([this, &ready] {
      ::close(ready[0]);
      SaveForever(_path, ready[1]);
    });
    ASSERT_GT(child, 0);
    ::close(ready[1]);
    // The kill's moment counts from the child's first write, so a loaded machine that starts
    // children slowly still kills them while they save, not before.
    char byte = 0;
    const bool wrote = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(wrote) << "the child died before its first write";
    PlatformFileInterface reader;
    DataSource d;
    ASSERT_NO_THROW(d = SaveFileFormat::Read(reader.ReadBytes(_path))) << "after kill " << kill;
    ASSERT_EQ(d.CountInts, Ids);
    std::int32_t low = (*d.Ints)[0], high = (*d.Ints)[0];
    for (std::int32_t v : *d.Ints) {
      low = std::min(low, v);
      high = std::max(high, v);
    }
    EXPECT_LE(high - low, 1) << "ints of one moment";
    ASSERT_EQ(d.CountString, 1);
    const std::string& text = d.Strings->front();
    EXPECT_EQ(text.rfind("round ", 0), 0u) << text;
    ++decoded;
  }
  EXPECT_EQ(decoded, 200);
}

TEST_F(SavableCrash, ANormalExitWritesTheStoresStillOpen) {
  const pid_t child = Spawn([this] {
    auto* store =
        new SavableAPI(framework::SavableContext{_path}, std::make_shared<PlatformFileInterface>());
    store->SaveInt(9, 99);
    std::exit(0);  // at once, long before the next autosave pass; the store is never destroyed
  });
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  PlatformFileInterface reader;
  const DataSource d = SaveFileFormat::Read(reader.ReadBytes(_path));
  ASSERT_EQ(d.CountInts, 1);
  EXPECT_EQ(d.Ints->front(), 99);
}

}  // namespace
