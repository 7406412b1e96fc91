/*
 * Checks a key and integer store that is backed by a text file. Stores are opened in turn on one
 * path inside a temporary folder, so a value can pass between them only through the file. The
 * cases follow values into a second store, feed malformed files to a new store, and compare the
 * write counter with the changes made. The log is shared state, cleared before each test so that
 * counts of warnings and errors start at zero.
 */
#include "platform/core/preferences.h"

#include <fstream>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Preferences;

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
  }
  testing_support::TempDir _dir;
  std::filesystem::path File() const { return _dir.Path() / "prefs" / "preferences.txt"; }
};

TEST_F(PreferencesTest, ValuesSurviveANewStoreOverTheSameFile) {
  {
    Preferences p(File());
    EXPECT_EQ(p.GetInt("CurrentScene", 1), 1);
    p.SetInt("CurrentScene", 4);
    p.SetInt("PlayerMoney", -7);
    // The file keeps one entry per line with a tab between key and value, so a key holding a tab
    // and a newline comes back only if it is escaped. The value is the largest 32-bit int.
    p.SetInt("odd\tkey%\n", 2147483647);
    p.SetInt("gone", 3);
    p.DeleteKey("gone");
  }
  Preferences again(File());
  EXPECT_EQ(again.GetInt("CurrentScene", 1), 4);
  EXPECT_EQ(again.GetInt("PlayerMoney"), -7);
  EXPECT_EQ(again.GetInt("odd\tkey%\n"), 2147483647);
  EXPECT_FALSE(again.HasKey("gone"));
  EXPECT_FALSE(std::filesystem::exists(File().string() + ".tmp")) << "written atomically";
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0u);
}

TEST_F(PreferencesTest, CorruptFileGivesDefaultsAndOneWarning) {
  const std::pair<const char*, const char*> corrupt[] = {
      {"garbage", "(line 1: expected the header"},
      {"buoyline-preferences 1\nkey-without-value\n", "(line 2: expected a key, a tab"},
      {"buoyline-preferences 1\nk\t99999999999\n", "(line 2: expected a key"},
      {"buoyline-preferences 1\n\nj\t1\nk\t12x\n", "(line 4: expected a key"},
      {"buoyline-preferences 1\nk\t1\nk\t2\n", "(line 3: the key \"k\" is given twice)"},
  };
  for (const auto& [content, where] : corrupt) {
    engine::Log::Clear();
    std::filesystem::create_directories(File().parent_path());
    std::ofstream(File(), std::ios::binary) << content;
    Preferences p(File());
    // One bad line discards the whole file. In the duplicate case "k" was already read as 1, yet
    // the default 5 comes back.
    EXPECT_EQ(p.GetInt("k", 5), 5) << content;
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 1u) << content;
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, where)) << content;
    p.SetInt("k", 6);  // the next change replaces the bad file
    EXPECT_EQ(Preferences(File()).GetInt("k"), 6);
  }
}

// A front end that copies the file elsewhere (the browser's storage) follows the count of files
// actually written: a change writes one, a failed write none.
TEST_F(PreferencesTest, WritesCountTheFilesActuallyWritten) {
  Preferences p(File());
  EXPECT_EQ(p.Writes(), 0u);
  p.SetInt("a", 1);
  p.DeleteKey("absent");  // nothing changed, nothing written
  p.DeleteKey("a");
  EXPECT_EQ(p.Writes(), 2u);

  std::filesystem::remove_all(File().parent_path());
  std::filesystem::create_directories(File());  // the file's name is taken by a folder
  p.SetInt("b", 2);
  EXPECT_EQ(p.Writes(), 2u);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1u);
}

}  // namespace
