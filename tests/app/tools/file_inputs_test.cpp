// Files and paths as a player's device or a designer's folder really holds them, through the
// game executable: a levels folder that is not there or loops, a broken game settings file, a
// FIFO in a track's place, and stored preferences with a bad line or on a read-only disk.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "child_process.h"
#include "levels_copy.h"
#include "tests/support/mounted_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class FileInputs : public ::testing::Test {
 protected:
  void SetUp() override {
    exe = app_testing::GameExecutable();
    if (exe.empty()) {
      GTEST_SKIP() << "the game executable is not built (build buoyline or set BUOYLINE_EXE)";
    }
  }
  std::vector<std::string> Env(const fs::path& dataHome) const {
    const char* asan = std::getenv("ASAN_OPTIONS");
    return {"SDL_VIDEODRIVER=offscreen",
            "DISPLAY=",
            "WAYLAND_DISPLAY=",
            "BUOYLINE_LEVELS_DIR=",
            "BUOYLINE_DATA_DIR=",
            "XDG_DATA_HOME=" + dataHome.string(),
            std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":detect_leaks=0"};
  }
  fs::path exe;
  testing_support::TempDir data;
};

TEST_F(FileInputs, ALevelsFolderThatCannotBeUsedIsAUsageErrorNamingIt) {
  {
    app_testing::ChildProcess run({exe.string(), "--headless", "--levels", "/nonexistent"},
                                  Env(data.Path()));
    EXPECT_EQ(run.Wait(30s), 2) << run.Output();
    EXPECT_NE(run.Output().find("--levels /nonexistent: no such folder"), std::string::npos)
        << run.Output();
  }
  const fs::path loop = data.Path() / "loop";
  fs::create_symlink(loop, loop);
  std::vector<std::string> env = Env(data.Path());
  env.push_back("BUOYLINE_LEVELS_DIR=" + loop.string());
  app_testing::ChildProcess run({exe.string(), "--check"}, env);
  EXPECT_EQ(run.Wait(30s), 2) << run.Output();
  EXPECT_NE(run.Output().find("BUOYLINE_LEVELS_DIR " + loop.string() +
                              ": cannot be read: Too many levels of symbolic links"),
            std::string::npos)
      << run.Output();
}

TEST_F(FileInputs, ABrokenGameSettingsFileIsAProblemInEveryMode) {
  app_testing::LevelsCopy copy;
  copy.WriteFile("configs/game_settings.json", std::string(100000, '[') + std::string(100000, ']'));
  const std::string says = "configs/game_settings.json: line 1, column 65: nested deeper";
  {
    app_testing::ChildProcess check({exe.string(), "--check", "--levels", copy.Root().string()},
                                    Env(data.Path()));
    EXPECT_EQ(check.Wait(60s), 1) << check.Output();
    EXPECT_NE(check.Output().find("problem: " + copy.Root().string() + "/" + says),
              std::string::npos)
        << check.Output();
  }
  app_testing::ChildProcess headless(
      {exe.string(), "--headless", "--frames", "5", "--levels", copy.Root().string()},
      Env(data.Path()));
  headless.Wait(60s);
  EXPECT_NE(headless.Output().find("buoyline: " + copy.Root().string() + "/" + says),
            std::string::npos)
      << headless.Output();
}

// A FIFO never hangs a reader: the check and the runner name it and go on or stop.
TEST_F(FileInputs, AFifoInATracksPlaceIsNamedNotWaitedFor) {
  app_testing::LevelsCopy copy;
  ASSERT_EQ(::mkfifo((copy.Root() / "demos" / "stuck.json").c_str(), 0644), 0);
  app_testing::ChildProcess check({exe.string(), "--check", "--levels", copy.Root().string()},
                                  Env(data.Path()));
  EXPECT_EQ(check.Wait(60s), 1) << check.Output();
  EXPECT_NE(check.Output().find("problem: demos/stuck.json: is a FIFO, not a file"),
            std::string::npos)
      << check.Output();
}

// The window with stored progress holding one bad line: the level and the coins stay, and the
// file as it was is kept aside.
TEST_F(FileInputs, OneBadLineInThePreferencesLosesNothingElse) {
  const fs::path file = data.Path() / "buoyline" / "preferences.txt";
  fs::create_directories(file.parent_path());
  const std::string stored =
      "buoyline-preferences 1\nPlayerMoney\t500\nTotalFinishedScenes\t5\n\x01garbage\n";
  std::ofstream(file, std::ios::binary) << stored;
  app_testing::ChildProcess run({exe.string(), "--frames", "20"}, Env(data.Path()));
  EXPECT_EQ(run.Wait(60s), 0) << run.Output();
  const std::string now = Read(file);
  EXPECT_NE(now.find("PlayerMoney\t500\n"), std::string::npos) << now;
  EXPECT_NE(now.find("TotalFinishedScenes\t5\n"), std::string::npos) << now;
  bool kept = false;
  for (const auto& e : fs::directory_iterator(file.parent_path())) {
    kept = kept || (e.path().filename().string().rfind("preferences.txt.unreadable-", 0) == 0 &&
                    Read(e.path()) == stored);
  }
  EXPECT_TRUE(kept);
}

}  // namespace
