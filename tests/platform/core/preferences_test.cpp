#include "platform/core/preferences.h"

#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/mounted_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::Preferences;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void Put(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// Files beside `file` whose names start with its name and `suffix`.
std::vector<fs::path> Beside(const fs::path& file, const std::string& suffix) {
  std::vector<fs::path> found;
  for (const auto& e : fs::directory_iterator(file.parent_path())) {
    if (e.path().filename().string().rfind(file.filename().string() + suffix, 0) == 0) {
      found.push_back(e.path());
    }
  }
  return found;
}

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
  }
  testing_support::TempDir _dir;
  fs::path File() const { return _dir.Path() / "prefs" / "preferences.txt"; }
};

TEST_F(PreferencesTest, ValuesSurviveANewStoreOverTheSameFile) {
  {
    Preferences p(File());
    EXPECT_EQ(p.GetInt("CurrentScene", 1), 1);
    p.SetInt("CurrentScene", 4);
    p.SetInt("PlayerMoney", -7);
    p.SetInt("odd\tkey%\n", 2147483647);
    p.SetInt("gone", 3);
    p.DeleteKey("gone");
  }
  Preferences again(File());
  EXPECT_EQ(again.GetInt("CurrentScene", 1), 4);
  EXPECT_EQ(again.GetInt("PlayerMoney"), -7);
  EXPECT_EQ(again.GetInt("odd\tkey%\n"), 2147483647);
  EXPECT_FALSE(again.HasKey("gone"));
  EXPECT_FALSE(fs::exists(File().string() + ".tmp")) << "written atomically";
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0u);
  // Today's format, which stored files and older builds rely on.
  EXPECT_EQ(Read(File()),
            "buoyline-preferences 1\nCurrentScene\t4\nPlayerMoney\t-7\nodd%09key%25%0A\t"
            "2147483647\n");
}

// A file with some lines that cannot be read: every readable line is kept, the file itself is
// kept aside under a dated name, and the next write replaces it with what was read.
TEST_F(PreferencesTest, UnreadableLinesLoseOnlyThemselves) {
  struct Case {
    const char* Content;
    const char* Problem;
    std::vector<std::pair<const char*, int>> Kept;
  };
  const Case cases[] = {
      {"buoyline-preferences 1\nTotalFinishedScenes\t5\nkey-without-value\nPlayerMoney\t500\n",
       "line 3: expected a key, a tab",
       {{"TotalFinishedScenes", 5}, {"PlayerMoney", 500}}},
      {"buoyline-preferences 1\nk\t99999999999\nPlayerMoney\t500\n",
       "line 2: expected a key",
       {{"PlayerMoney", 500}}},
      {"buoyline-preferences 1\n\nj\t1\nk\t12x\n", "line 4: expected a key", {{"j", 1}}},
      {"buoyline-preferences 1\nk\t1\nk\t2\n", "line 3: the key \"k\" is given twice", {{"k", 1}}},
      {"garbage\nPlayerMoney\t500\n", "line 1: expected the header", {{"PlayerMoney", 500}}},
      {"buoyline-preferences 1\r\nPlayerMoney\t500\r\nbad\x01\r\n",
       "line 3",
       {{"PlayerMoney", 500}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Content);
    engine::Log::Clear();
    fs::remove_all(File().parent_path());
    Put(File(), c.Content);
    {
      Preferences p(File());
      for (const auto& [key, value] : c.Kept) {
        EXPECT_EQ(p.GetInt(key, -1), value);
      }
      EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, c.Problem));
      const std::vector<fs::path> aside = Beside(File(), ".unreadable-");
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_EQ(Read(aside[0]), c.Content) << "the file as it was";
      EXPECT_TRUE(p.HasUnsavedChanges()) << "the readable part replaces the file";
    }
    Preferences again(File());
    for (const auto& [key, value] : c.Kept) {
      EXPECT_EQ(again.GetInt(key, -1), value);
    }
    EXPECT_TRUE(Beside(File(), ".bak").empty()) << "a file with bad lines is no good backup";
  }
}

TEST_F(PreferencesTest, ANewerVersionsFileIsKeptAsItIs) {
  const std::string newer = "buoyline-preferences 2\nTotalFinishedScenes\t5\nsomething new\n";
  Put(File(), newer);
  {
    Preferences p(File());
    EXPECT_EQ(p.GetInt("TotalFinishedScenes"), 5) << "what this build can read is used";
    EXPECT_NE(p.WriteProblem().find("newer version"), std::string::npos);
    p.SetInt("TotalFinishedScenes", 6);
    EXPECT_FALSE(p.Flush());
  }
  EXPECT_EQ(Read(File()), newer);
  EXPECT_TRUE(Beside(File(), ".unreadable-").empty());
}

// Before each replace the replaced file becomes the .bak; a file that reads as nothing falls
// back to it, and the good data is written back.
TEST_F(PreferencesTest, TheLastGoodFileIsKeptBesideTheNewOne) {
  {
    Preferences p(File());
    p.SetInt("PlayerMoney", 100);
    ASSERT_TRUE(p.Flush());
    EXPECT_FALSE(fs::exists(File().string() + ".bak")) << "nothing was replaced yet";
    p.SetInt("PlayerMoney", 200);
    ASSERT_TRUE(p.Flush());
  }
  EXPECT_EQ(Read(File().string() + ".bak"), "buoyline-preferences 1\nPlayerMoney\t100\n");
  for (const char* broken : {"", "\n\n", "\x7f\x45\x4c\x46 garbage"}) {
    SCOPED_TRACE(broken);
    Put(File(), broken);
    Preferences p(File());
    EXPECT_EQ(p.GetInt("PlayerMoney"), 100);
  }
}

TEST_F(PreferencesTest, ASetChangesMemoryAndAFlushWritesOnce) {
  Preferences p(File());
  for (int i = 0; i < 50; ++i) {
    p.SetInt("a", i);
  }
  p.DeleteKey("absent");  // nothing changed
  EXPECT_EQ(p.Writes(), 0u);
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_TRUE(p.Flush());
  EXPECT_TRUE(p.Flush());
  EXPECT_EQ(p.Writes(), 1u);
  p.SetInt("a", 49);  // the same value: nothing to write
  EXPECT_FALSE(p.HasUnsavedChanges());
  EXPECT_EQ(Preferences(File()).GetInt("a"), 49);
}

// The engine writes the file at the end of each frame that changed it, and on a scene load.
TEST_F(PreferencesTest, TheEngineFlushesAtTheFrameEnd) {
  engine::EngineOptions options;
  options.PreferencesFile = File();
  engine::Engine e(options);
  e.GetPreferences().SetInt("x", 1);
  e.GetPreferences().SetInt("x", 2);
  e.Step(1.0f / 60);
  EXPECT_EQ(e.GetPreferences().Writes(), 1u);
  EXPECT_EQ(Preferences(File()).GetInt("x"), 2);
  e.Step(1.0f / 60);
  EXPECT_EQ(e.GetPreferences().Writes(), 1u) << "a frame without changes writes nothing";
  e.GetPreferences().SetInt("x", 3);
  e.NewScene("Next");
  EXPECT_EQ(Preferences(File()).GetInt("x"), 3);
}

// A folder in the file's place: said as such, nothing left behind, nothing lost once it is gone.
TEST_F(PreferencesTest, AFolderInTheFilesPlaceIsNamedAndRetried) {
  fs::create_directories(File());
  Put(File().string() + ".bak", "buoyline-preferences 1\nPlayerMoney\t30\n");
  Preferences p(File());
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "is a folder, not a file"));
  EXPECT_EQ(p.GetInt("PlayerMoney"), 30);
  p.SetInt("PlayerMoney", 31);
  EXPECT_FALSE(p.Flush());
  EXPECT_FALSE(p.Flush());
  EXPECT_EQ(p.WriteProblem(), "the preferences file is a folder");
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1u) << "once per episode";
  EXPECT_FALSE(fs::exists(File().string() + ".tmp"));
  EXPECT_EQ(p.Writes(), 0u);
  fs::remove(File());
  EXPECT_TRUE(p.Flush());
  EXPECT_EQ(p.WriteProblem(), "");
  EXPECT_EQ(Preferences(File()).GetInt("PlayerMoney"), 31);
}

// Reading never blocks or runs away: a FIFO, /dev/zero through a link, a symlink loop, a file
// past the size limit. Each is a warning naming what is wrong, and the store still works.
TEST_F(PreferencesTest, FilesThatAreNotPreferencesAreRefusedByKind) {
  struct Case {
    const char* Name;
    std::function<void(const fs::path&)> Make;
    const char* Says;
  };
  const Case cases[] = {
      {"fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, "is a FIFO"},
      {"device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "is a device"},
      {"loop", [](const fs::path& f) { fs::create_symlink(f, f); }, "symbolic links"},
      {"huge",
       [](const fs::path& f) {
         std::ofstream out(f, std::ios::binary);
         out << "buoyline-preferences 1\n";
         out << std::string(5u << 20, '#');
       },
       "larger than the limit of 4 MB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    engine::Log::Clear();
    fs::remove_all(File().parent_path());
    fs::create_directories(File().parent_path());
    c.Make(File());
    Preferences p(File());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, c.Says));
    EXPECT_EQ(p.GetInt("k", 7), 7);
  }
}

// As root a read-only folder is still writable: a read-only mount is what refuses.
TEST_F(PreferencesTest, AReadOnlyFolderIsReportedAndRetriedUntilItWorks) {
  testing_support::MountedFolder folder(256 << 10);
  if (!folder.Mounted()) {
    GTEST_SKIP() << folder.Why();
  }
  const fs::path file = folder.Path() / "preferences.txt";
  Put(file, "buoyline-preferences 1\nTotalFinishedScenes\t5\nPlayerMoney\t500\n");
  ASSERT_TRUE(folder.SetReadOnly(true));
  Preferences p(file);
  EXPECT_EQ(p.GetInt("PlayerMoney"), 500);
  p.SetInt("PlayerMoney", 522);
  EXPECT_FALSE(p.Flush());
  EXPECT_EQ(p.WriteProblem(), "Read-only file system");
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Read-only file system"));
  EXPECT_EQ(Read(file), "buoyline-preferences 1\nTotalFinishedScenes\t5\nPlayerMoney\t500\n");
  ASSERT_TRUE(folder.SetReadOnly(false));
  EXPECT_TRUE(p.Flush());
  EXPECT_EQ(p.WriteProblem(), "");
  EXPECT_EQ(Preferences(file).GetInt("PlayerMoney"), 522);
  EXPECT_EQ(Preferences(file.string() + ".bak").GetInt("PlayerMoney"), 500);
}

TEST_F(PreferencesTest, AFullDiskLeavesNoTemporaryAndTheOldFileWhole) {
  testing_support::MountedFolder folder(64 << 10);
  if (!folder.Mounted()) {
    GTEST_SKIP() << folder.Why();
  }
  const fs::path file = folder.Path() / "preferences.txt";
  Preferences p(file);
  p.SetInt("PlayerMoney", 500);
  ASSERT_TRUE(p.Flush());
  const fs::path filler = folder.Fill();
  for (int i = 0; i < 200; ++i) {
    p.SetInt("Key" + std::to_string(i), i);  // more than a block: the write cannot fit
  }
  EXPECT_FALSE(p.Flush());
  EXPECT_EQ(p.WriteProblem(), "No space left on device");
  EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
  EXPECT_EQ(Preferences(file).GetInt("PlayerMoney"), 500);
  p.FlushAtFrameEnd();  // within the retry interval: not tried again
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1u);
  fs::remove(filler);
  EXPECT_TRUE(p.Flush());
  EXPECT_EQ(Preferences(file).GetInt("Key199"), 199);
}

TEST_F(PreferencesTest, AStaleTemporaryOfAKilledRunGoesAtTheNextStart) {
  const fs::path tmp = File().string() + ".tmp";
  Put(tmp, "buoyline-preferences 1\nhalf");
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(tmp, old);
  Preferences p(File());
  EXPECT_FALSE(fs::exists(tmp));
}

}  // namespace
