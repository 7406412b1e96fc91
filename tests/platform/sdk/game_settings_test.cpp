#include "platform/sdk/game_settings.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/core/log.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::GameSettings;
using engine::Log;
using engine::LogLevel;

class GameSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::Clear();
  }
  // An empty path takes the override away; otherwise the next test would read a file from a folder
  // that is already gone.
  void TearDown() override { GameSettings::SetFile({}); }

  std::filesystem::path Write(const std::string& text) {
    // The counter gives every call a new name, settings0.json, settings1.json and so on, so an
    // earlier file is not overwritten.
    const auto file = _dir.Path() / ("settings" + std::to_string(_written++) + ".json");
    std::ofstream(file) << text;
    return file;
  }

  testing_support::TempDir _dir;
  int _written = 0;
};

TEST_F(GameSettingsTest, AppTokenMustBeTwelveLowercaseLettersAndDigits) {
  const struct {
    const char* Token;
    bool Valid;
  } cases[] = {
      {"a1b2c3d4e5f6", true},  {"000000000000", true},
      {"abcdefghijkl", true},  {"", false},
      {"a1b2c3d4e5f", false},  {"a1b2c3d4e5f6a", false},
      {"A1b2c3d4e5f6", false}, {"a1b2c3d4e5f-", false},
      {"a1b2 3d4e5f6", false},
  };
  // The refused tokens each break one rule: empty, 11 or 13 characters, a capital letter, a dash,
  // or a space within the right length of 12.
  for (const auto& c : cases) {
    EXPECT_EQ(GameSettings::IsValidAppToken(c.Token), c.Valid) << '"' << c.Token << '"';
  }
}

TEST_F(GameSettingsTest, ReadsBothSettings) {
  const GameSettings s = GameSettings::Load(Write(
      R"({"attributionAppToken": "a1b2c3d4e5f6", "privacyPolicyUrl": "https://example.com/p"})"));
  EXPECT_EQ(s.AttributionAppToken(), "a1b2c3d4e5f6");
  EXPECT_EQ(s.PrivacyPolicyUrl(), "https://example.com/p");
  EXPECT_EQ(Log::Entries().size(), 0u);
}

// Faulty files never stop the game: what cannot be read is reported and reads empty.
TEST_F(GameSettingsTest, FaultyValuesAreReportedAndReadEmpty) {
  const struct {
    const char* Text;
    const char* Token;
    const char* Url;
    LogLevel Level;
    // A part of the expected log text, so the wording around it may change.
    const char* Message;
  } cases[] = {
      {R"({"attributionAppToken": "NOT-A-TOKEN!", "privacyPolicyUrl": "https://x.org"})", "",
       "https://x.org", LogLevel::Error, "12 lowercase letters and digits"},
      {R"({"attributionAppToken": 123456789012})", "", "", LogLevel::Error, "must be a text"},
      {R"({"privacyPolicyUrl": ["https://x.org"]})", "", "", LogLevel::Error, "must be a text"},
      {R"({"attributionAppToken": "a1b2c3d4e5f6",)", "", "", LogLevel::Error,
       "line 1, column 40: broken JSON"},
      {R"({"privacyPolicyUrl": "https://a.org", "privacyPolicyUrl": "https://b.org"})", "", "",
       LogLevel::Error,
       "line 1, column 39: (top level): the key \"privacyPolicyUrl\" is given twice"},
      {R"({"attributionAppToken": 1e400})", "", "", LogLevel::Error, "a number out of range"},
      {R"(["a1b2c3d4e5f6"])", "", "", LogLevel::Error, "one JSON object"},
  };
  // A bad value empties only its own setting: the first case loses the token but keeps the
  // address. Text that cannot be parsed, or that repeats a key, empties both.
  for (const auto& c : cases) {
    Log::Clear();
    const GameSettings s = GameSettings::Load(Write(c.Text));
    EXPECT_EQ(s.AttributionAppToken(), c.Token) << c.Text;
    EXPECT_EQ(s.PrivacyPolicyUrl(), c.Url) << c.Text;
    EXPECT_TRUE(Log::Contains(c.Level, c.Message)) << c.Text;
  }
}

// What stands in the file's place is named, and each problem reaches a caller that asks (the
// checker) as well as the log.
TEST_F(GameSettingsTest, WhatIsNotASettingsFileIsAProblemNamedForWhatItIs) {
  const std::filesystem::path folder = _dir.Path() / "folder.json";
  std::filesystem::create_directories(folder);
  const std::filesystem::path fifo = _dir.Path() / "fifo.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const std::pair<std::filesystem::path, std::string> cases[] = {
      {folder, folder.string() + ": is a folder, not a file"},
      {fifo, fifo.string() + ": is a FIFO, not a file"},
      {Write(std::string(100000, '[') + std::string(100000, ']')),
       "line 1, column 65: nested deeper than 64 levels"},
      {Write(R"({"privacyPolicyUrl": 5})"), ": \"privacyPolicyUrl\" must be a text"},
  };
  for (const auto& [file, says] : cases) {
    Log::Clear();
    std::vector<std::string> problems;
    GameSettings::Load(file, &problems);
    ASSERT_EQ(problems.size(), 1u) << file;
    EXPECT_NE(problems[0].find(says), std::string::npos) << problems[0];
    EXPECT_TRUE(Log::Contains(LogLevel::Error, says)) << file;
  }
}

TEST_F(GameSettingsTest, ABrokenFileDoesNotQuoteTheTokenInTheLog) {
  // The text ends inside the token's string, so a parser message that quoted the spot would print
  // the token.
  GameSettings::Load(Write(R"({"attributionAppToken": "a1b2c3d4e5f6)"));
  EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
  EXPECT_FALSE(Log::Contains(LogLevel::Error, "a1b2c3d4e5f6"));
}

TEST_F(GameSettingsTest, AnInvalidTokenStaysOutOfTheLog) {
  GameSettings::Load(Write(R"({"attributionAppToken": "secretTOKEN99"})"));
  for (const auto& entry : Log::Entries()) {
    EXPECT_EQ(entry.Text.find("secretTOKEN99"), std::string::npos) << entry.Text;
  }
}

TEST_F(GameSettingsTest, AMissingFileGivesEmptySettingsWithAWarning) {
  const GameSettings s = GameSettings::Load(_dir.Path() / "absent.json");
  EXPECT_TRUE(s.AttributionAppToken().empty());
  EXPECT_TRUE(s.PrivacyPolicyUrl().empty());
  // A missing file is only a warning, unlike the errors for a faulty one.
  EXPECT_TRUE(Log::Contains(LogLevel::Warning, "absent.json"));
}

TEST_F(GameSettingsTest, CurrentReadsTheOverriddenFileOnceUntilTheNextOverride) {
  const auto first = Write(R"({"attributionAppToken": "aaaaaaaaaaaa"})");
  GameSettings::SetFile(first);
  EXPECT_EQ(GameSettings::File(), first);
  EXPECT_EQ(GameSettings::Current().AttributionAppToken(), "aaaaaaaaaaaa");

  // Rewrites the same path behind the settings' back. The old token must remain, since only
  // SetFile makes Current read again.
  std::ofstream(first) << R"({"attributionAppToken": "bbbbbbbbbbbb"})";
  EXPECT_EQ(GameSettings::Current().AttributionAppToken(), "aaaaaaaaaaaa") << "read once";

  GameSettings::SetFile(Write(R"({"attributionAppToken": "cccccccccccc"})"));
  EXPECT_EQ(GameSettings::Current().AttributionAppToken(), "cccccccccccc");

  GameSettings::SetFile({});
  EXPECT_EQ(GameSettings::File(), GameSettings::DefaultFile());
}

TEST_F(GameSettingsTest, TheShippedSettingsFileIsValid) {
  // Starts from this source file and climbs three folders to the project root, so the test does
  // not depend on the working directory.
  const auto shipped = std::filesystem::path(__FILE__).parent_path() / "../../../levels/configs" /
                       "game_settings.json";
  const GameSettings s = GameSettings::Load(shipped);
  // An empty log also shows that the file was found, because a missing one leaves a warning.
  EXPECT_EQ(Log::Entries().size(), 0u);
  EXPECT_TRUE(GameSettings::IsValidAppToken(s.AttributionAppToken()));
  // Searching backwards from position 0 can match only at the very start, so this checks the
  // prefix.
  EXPECT_EQ(s.PrivacyPolicyUrl().rfind("https://", 0), 0u);
}

}  // namespace
