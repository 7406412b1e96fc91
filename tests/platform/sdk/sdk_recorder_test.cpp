/*
 * Checks the recorder at each place a call can end up: the list kept in memory, a file with one
 * JSON object per line, and a stdio stream. The recorder is static, so its record and its two
 * outputs carry over from one test to the next. The fixture therefore clears the record before
 * each test and detaches both outputs after it, while the history test at the end, which runs
 * without the fixture, does this itself. An output sees just the calls recorded while it is
 * attached; the memory record does not depend on either output.
 */
#include "platform/sdk/sdk_recorder.h"

#include <cstdio>
#include <fstream>
#include <locale>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::SdkArgument;
using engine::SdkCall;
using engine::SdkRecorder;

class SdkRecorderTest : public ::testing::Test {
 protected:
  // The log and the record are shared by the whole process, so leftovers from an earlier test
  // would upset the exact counts and the log search below.
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    SdkRecorder::Clear();
  }
  void TearDown() override {
    // A failed ASSERT leaves a test before its own detach call, so the outputs are detached here
    // as well. Otherwise a later test would go on writing to this one's file or stream.
    SdkRecorder::SetLineOutput(nullptr);
    SdkRecorder::SetJsonLinesFile({});
    SdkRecorder::Clear();
  }
};

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

TEST_F(SdkRecorderTest, KeepsCallsInOrderAcrossSdksUntilCleared) {
  SdkRecorder::Record("Social", "ActivateApp");
  // An empty optional is printed as "none" instead of being left out, so the argument list keeps
  // its shape.
  SdkRecorder::Record("Publisher", "LevelStart",
                      {SdkArgument::Int("level", 3), SdkArgument::Int("attempt", 1),
                       SdkArgument::OptionalInt("score", std::nullopt)});
  SdkRecorder::Record("Social", "LogAppEvent", {SdkArgument::Float("valueToSum", 1.0f)});

  EXPECT_EQ(SdkRecorder::Lines(),
            (std::vector<std::string>{"Social.ActivateApp()",
                                      "Publisher.LevelStart(level=3, attempt=1, score=none)",
                                      "Social.LogAppEvent(valueToSum=1)"}));
  EXPECT_EQ(SdkRecorder::CallsOf("Social").size(), 2u);
  EXPECT_EQ(SdkRecorder::Count("Social."), 2u);
  // The closing "(" keeps a longer call name that starts with LevelStart from being counted too.
  EXPECT_EQ(SdkRecorder::Count("Publisher.LevelStart("), 1u);

  SdkRecorder::Clear();
  EXPECT_TRUE(SdkRecorder::Calls().empty());
}

TEST_F(SdkRecorderTest, ArgumentTextsIgnoreTheProcessLocale) {
  struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // The locale takes ownership of the facet, so the new needs no delete. The arguments must be
  // built while the comma locale is global, because their text is made at construction; the old
  // locale returns before anything is compared.
  const std::locale previous =
      std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  const SdkArgument half = SdkArgument::Float("v", 1.5f);
  const SdkArgument third = SdkArgument::Float("v", 1.0f / 3.0f);
  const SdkArgument big = SdkArgument::Int("v", 1234567);
  std::locale::global(previous);

  EXPECT_EQ(half.Value, "1.5");
  // Eight digits are what it takes to read back the same float as 1.0f / 3.0f, so no precision is
  // lost in the text.
  EXPECT_EQ(third.Value, "0.33333334");
  EXPECT_EQ(big.Value, "1234567");
}

TEST_F(SdkRecorderTest, JsonLineEscapesTexts) {
  const SdkCall call{
      "GameAnalytics",
      "AddDesignEvent",
      {SdkArgument::Text("eventId", "a\"b\\c\nd\x01"), SdkArgument::Text("u", "h\u00e9")}};
  EXPECT_EQ(call.JsonLine(), R"({"sdk":"GameAnalytics","call":"AddDesignEvent",)"
                             R"("args":{"eventId":"a\"b\\c\nd\u0001","u":"h)"
                             "\u00e9"
                             R"("}})");
  // Parsing the line again shows that the escapes decode to the original text, control byte
  // included.
  const nlohmann::json parsed = nlohmann::json::parse(call.JsonLine());
  EXPECT_EQ(parsed["args"]["eventId"], "a\"b\\c\nd\x01");
}

TEST_F(SdkRecorderTest, WritesEachLaterCallToTheJsonLinesFile) {
  testing_support::TempDir dir;
  const auto file = dir.Path() / "sdk.jsonl";
  // Recorded before the file is attached, so it must not show up there: the file ends with two
  // lines, not three.
  SdkRecorder::Record("Social", "BeforeTheFile");
  ASSERT_TRUE(SdkRecorder::SetJsonLinesFile(file));
  SdkRecorder::Record("Publisher", "GameStart");
  SdkRecorder::Record("Publisher", "LevelFail",
                      {SdkArgument::Int("level", 2), SdkArgument::Int("attempt", 4)});

  // Flushed per call: readable while the recorder still holds the file.
  const std::vector<std::string> lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], R"({"sdk":"Publisher","call":"GameStart","args":{}})");
  const nlohmann::json second = nlohmann::json::parse(lines[1]);
  EXPECT_EQ(second["call"], "LevelFail");
  // Argument values are stored as text, so the integer 4 comes back as a JSON string.
  EXPECT_EQ(second["args"]["attempt"], "4");

  // An empty path turns the file output off and still returns true.
  ASSERT_TRUE(SdkRecorder::SetJsonLinesFile({}));
  SdkRecorder::Record("Publisher", "AfterTheFile");
  EXPECT_EQ(ReadLines(file).size(), 2u);
}

TEST_F(SdkRecorderTest, PrintsEachLaterCallAsALine) {
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  SdkRecorder::SetLineOutput(out);
  SdkRecorder::Record("Haptics", "PlayImpact", {SdkArgument::Text("impact", "light")});
  // Detached before the stream is closed, so the recorder keeps no pointer to a closed FILE.
  SdkRecorder::SetLineOutput(nullptr);
  SdkRecorder::Record("Haptics", "NotPrinted");

  // A stream opened for update needs a reposition between writing and reading, which the rewind
  // also provides.
  std::rewind(out);
  char buffer[128] = {};
  const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, out);
  std::fclose(out);
  EXPECT_EQ(std::string(buffer, n), "Haptics.PlayImpact(impact=light)\n");
}

TEST_F(SdkRecorderTest, AJsonLinesFileThatCannotBeOpenedIsReported) {
  // The folder does not exist, so the open fails: the call returns false and the path appears in
  // an error entry.
  EXPECT_FALSE(SdkRecorder::SetJsonLinesFile("/nonexistent-folder/sdk.jsonl"));
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "/nonexistent-folder/sdk.jsonl"));
  SdkRecorder::Record("Social", "ActivateApp");  // still recorded in memory
  EXPECT_EQ(SdkRecorder::Calls().size(), 1u);
}

// The record in memory stays bounded over a long run; the JSON file still gets every call.
TEST(SdkRecorderHistory, MemoryKeepsTheNewestCallsTheFileKeepsAll) {
  testing_support::TempDir dir;
  const auto file = dir.Path() / "calls.jsonl";
  SdkRecorder::Clear();
  ASSERT_TRUE(SdkRecorder::SetJsonLinesFile(file));
  // With 100 calls more than fit, calls 0 to 99 are pushed out of memory. The oldest one kept has
  // level 100 and the newest has total - 1.
  const std::size_t total = SdkRecorder::Capacity + 100;
  for (std::size_t i = 0; i < total; ++i) {
    SdkRecorder::Record("Publisher", "LevelStart", {{"level", std::to_string(i)}});
  }
  // Detached by hand, since no fixture does it here, and before the lines are counted.
  SdkRecorder::SetJsonLinesFile({});
  const auto calls = SdkRecorder::Calls();
  ASSERT_EQ(calls.size(), SdkRecorder::Capacity);
  EXPECT_EQ(calls.front().Arguments[0].Value, "100");
  EXPECT_EQ(calls.back().Arguments[0].Value, std::to_string(total - 1));
  std::ifstream in(file);
  std::size_t lines = 0;
  for (std::string line; std::getline(in, line);) {
    ++lines;
  }
  EXPECT_EQ(lines, total);
  SdkRecorder::Clear();
}

}  // namespace
