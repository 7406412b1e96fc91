// The keyed store on a disk that refuses it: its owner is told (status and callback) when the
// writes start to fail and when they work again, nothing of the store is lost, and no temporary
// stays; the next start removes the temporaries of writers that were killed.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/log.h"
#include "template/savable/platform_file_interface.h"
#include "template/savable/savable_api.h"
#include "template/savable/save_file_error.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/mounted_folder.h"

namespace {

namespace fs = std::filesystem;
using framework::PlatformFileInterface;
using framework::SavableAPI;
using framework::SavableContext;

std::vector<fs::path> Temporaries(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& e : fs::directory_iterator(folder)) {
    if (e.path().filename().string().find(".tmp.") != std::string::npos) {
      found.push_back(e.path());
    }
  }
  return found;
}

TEST(SaveFailure, TheOwnerIsToldWhileAFullDiskRefusesTheStore) {
  testing_support::MountedFolder folder(64 << 10);
  if (!folder.Mounted()) {
    GTEST_SKIP() << folder.Why();
  }
  engine::Log::SetEcho(false);
  const std::string path = (folder.Path() / "save.bin").string();
  std::mutex lock;
  std::vector<std::string> told;
  {
    SavableAPI store(SavableContext{path}, std::make_shared<PlatformFileInterface>());
    store.SetOnWriteProblem([&](const std::string& problem) {
      std::lock_guard guard(lock);
      told.push_back(problem);
    });
    store.SaveInt(1, 500);
    ASSERT_TRUE(store.WriteIfChanged());
    const fs::path filler = folder.Fill();
    store.SaveString(2, std::string(20000, 's'));
    EXPECT_FALSE(store.WriteIfChanged());
    EXPECT_NE(store.WriteProblem().find("No space left on device"), std::string::npos)
        << store.WriteProblem();
    EXPECT_TRUE(Temporaries(folder.Path()).empty());
    fs::remove(filler);
    // The autosave pass retries on its own within about 100 ms.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!store.WriteProblem().empty() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(store.WriteProblem(), "");
  }
  std::lock_guard guard(lock);
  ASSERT_EQ(told.size(), 2u);
  EXPECT_NE(told[0].find("No space left on device"), std::string::npos);
  EXPECT_EQ(told[1], "");
  SavableAPI again(SavableContext{path}, std::make_shared<PlatformFileInterface>());
  EXPECT_EQ(again.GetInt(1, 0), 500);
  EXPECT_EQ(again.GetString(2, "").size(), 20000u);
}

TEST(SaveFailure, AKilledWritersTemporariesGoWhenTheStoreStarts) {
  testing_support::TempDir dir;
  const fs::path save = dir.Path() / "save.bin";
  const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  // A process id that is gone: a child that has ended.
  const pid_t child = ::fork();
  if (child == 0) {
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  const std::string gone = std::to_string(child);
  const std::string alive = std::to_string(::getppid());
  const std::vector<std::pair<std::string, bool>> files = {
      {"save.bin.tmp." + gone + ".1", false},  // a killed writer's: goes
      {"save.bin.tmp." + alive + ".1", true},  // a live process's: stays
      {"save.bin.tmp." + gone + ".x", true},   // not a name we write: stays
      {"other.bin.tmp." + gone + ".1", true},  // another file's: stays
  };
  for (const auto& [name, stays] : files) {
    std::ofstream(dir.Path() / name) << "half";
    fs::last_write_time(dir.Path() / name, hourAgo);
  }
  SavableAPI store(SavableContext{save.string()}, std::make_shared<PlatformFileInterface>());
  for (const auto& [name, stays] : files) {
    EXPECT_EQ(fs::exists(dir.Path() / name), stays) << name;
  }
}

// A save file that is not one: named for what it is, never read as empty (that would overwrite
// the player's data at the first save).
TEST(SaveFailure, WhatIsNotASaveFileIsRefusedByKind) {
  testing_support::TempDir dir;
  const fs::path fifo = dir.Path() / "fifo.bin";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const fs::path zero = dir.Path() / "zero.bin";
  fs::create_symlink("/dev/zero", zero);
  const fs::path huge = dir.Path() / "huge.bin";
  std::ofstream(huge) << "x";
  fs::resize_file(huge, (64u << 20) + 1);
  const std::pair<fs::path, const char*> cases[] = {
      {fifo, "is a FIFO, not a file"},
      {zero, "is a device, not a file"},
      {huge, "larger than the limit of 64 MB"},
      {dir.Path(), "is a folder, not a file"},
  };
  for (const auto& [path, says] : cases) {
    try {
      PlatformFileInterface().ReadBytes(path.string());
      ADD_FAILURE() << path << " was read";
    } catch (const framework::SaveFileError& e) {
      EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
    }
  }
}

}  // namespace
