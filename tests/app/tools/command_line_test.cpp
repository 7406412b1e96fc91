// The command line: what each kind of input makes of a run, and the checks that need the build.
#include "app/tools/command_line.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

// ExitCode is compared only for rows that do not run, so the 0 in the running rows is a filler. A
// row with exit code 2 must also print the usage line as an error.
struct Case {
  const char* Name;
  std::vector<const char*> Args;
  bool Runs;
  int ExitCode;
  std::string Says;  // part of what is printed (stdout or stderr); empty: nothing checked
};

// The program's name goes first, as in a real argv, so the arguments proper begin at index 1.
app::ParseOutcome Parse(const std::vector<const char*>& args, app::AppOptions& options) {
  std::vector<const char*> argv{"buoyline"};
  argv.insert(argv.end(), args.begin(), args.end());
  return app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options);
}

class CommandLine : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLine, DecidesTheRun) {
  const Case& c = GetParam();
  app::AppOptions options;
  app::ParseOutcome out = Parse(c.Args, options);
  EXPECT_EQ(out.Run, c.Runs);
  if (!c.Runs) {
    EXPECT_EQ(out.ExitCode, c.ExitCode);
  }
  // The two streams are searched as one text, so a row need not say which of them carries its
  // message.
  EXPECT_NE((out.Output + out.Error).find(c.Says), std::string::npos) << out.Output << out.Error;
  if (c.ExitCode == 2) {
    EXPECT_NE(out.Error.find("usage: buoyline"), std::string::npos) << out.Error;
  }
}

const Case kCases[] = {
    {"Nothing", {}, true, 0, ""},
    {"HelpShowsTheTrueFrameDefaults",
     {"--help"},
     false,
     0,
     "30 with --screenshot; headless, at most 5400 per track"},
    {"Version", {"--version"}, false, 0, "buoyline "},
    {"KeyEqualsValue", {"--frames=12", "--level=3", "--headless"}, true, 0, ""},
    {"UnknownFlagGetsAClosestMatch", {"--frams=10"}, false, 2, "did you mean --frames?"},
    {"UnknownFlagFarFromAnyGetsNoGuess", {"--zzzzzzzzzz"}, false, 2, "not expected"},
    {"StrayWord", {"play"}, false, 2, "not expected"},
    {"FramesMustBePositive", {"--frames", "0"}, false, 2, "at least 1, not \"0\""},
    {"LevelMustBeAWholeNumber", {"--level", "two"}, false, 2, "at least 0, not \"two\""},
    {"LevelTooLarge", {"--level", "99999999999"}, false, 2, "\"99999999999\" is too large"},
    {"MsaaHasARange", {"--msaa", "999999"}, false, 2, "0 to 16; \"999999\" is too large"},
    {"MsaaNotNegative", {"--msaa", "-1"}, false, 2, "0 to 16, not \"-1\""},
    {"MissingValue", {"--screenshot"}, false, 2, "--screenshot"},
    {"WatchNeedsTheWindow", {"--watch", "--headless"}, false, 2, "excludes"},
    {"RecordIsNoCheck", {"--record", "x.json", "--check"}, false, 2, "excludes"},
    {"WindowSizeNeedsBothSides", {"--window", "1080"}, false, 2, "WIDTHxHEIGHT"},
    {"WindowSizeIsWhole", {"--window", "10.5x20"}, false, 2, "not \"10.5x20\""},
    {"WindowSizeIsNotZero", {"--window", "0x1920"}, false, 2, "1 to 16384"},
    {"WindowSizeIsNotHuge", {"--window", "99999x1920"}, false, 2, "1 to 16384"},
    {"RoughIsHeadless", {"--rough"}, false, 2, "--rough requires --headless"},
    {"SeedBelongsToRough", {"--headless", "--seed", "4"}, false, 2, "--seed requires --rough"},
    {"DragsMustBePositive",
     {"--headless", "--rough", "--drags", "0"},
     false,
     2,
     "at least 1, not \"0\""},
};

INSTANTIATE_TEST_SUITE_P(Parse, CommandLine, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& p) {
                           // These names become part of the test names, so they must be unique and
                           // made of letters, digits or underscores.
                           return std::string(p.param.Name);
                         });

TEST(CommandLineOptions, ValuesLandInTheOptions) {
  app::AppOptions o;
  ASSERT_TRUE(Parse({"--frames=12", "--level", "3", "--track=reef-win", "--watch", "--record",
                     "out.json", "--msaa", "0", "--window", "1920x1080"},
                    o)
                  .Run);
  EXPECT_EQ(o.Frames, 12);
  EXPECT_EQ(o.Level, 3);
  EXPECT_EQ(o.Track, "reef-win");
  EXPECT_TRUE(o.Watch);
  EXPECT_EQ(o.Record, "out.json");
  EXPECT_EQ(o.Samples, 0);
  EXPECT_EQ(o.WindowWidth, 1920);
  EXPECT_EQ(o.WindowHeight, 1080);
}

TEST(CommandLineOptions, RoughTakesItsSeedAndDrags) {
  app::AppOptions o;
  ASSERT_TRUE(Parse({"--headless", "--rough"}, o).Run);
  EXPECT_TRUE(o.Rough);
  EXPECT_EQ(o.Seed, 1u);
  EXPECT_EQ(o.Drags, 8);
  ASSERT_TRUE(Parse({"--headless", "--rough", "--seed", "26", "--drags=3", "--level", "5"}, o).Run);
  EXPECT_EQ(o.Seed, 26u);
  EXPECT_EQ(o.Drags, 3);
  EXPECT_EQ(o.Level, 5);
}

TEST(CommandLineOptions, BuildChecksRefuseLevelsAndTracksThatDoNotFit) {
  std::vector<engine::BuildEntry> build{{"Loader", "a"}, {"L1", "b"}, {"L2", "c"}};
  std::vector<engine::DemoTrack> tracks(2);
  tracks[0].Name = "first-catch-win";
  tracks[0].Scene = 1;
  tracks[1].Name = "hook-and-stone-win";
  tracks[1].Scene = 2;
  auto check = [&](int level, const std::string& track) {
    app::AppOptions o;
    o.Level = level;
    o.Track = track;
    return app::CheckAgainstBuild(o, build, tracks);
  };
  EXPECT_EQ(check(-1, ""), "");
  EXPECT_EQ(check(2, ""), "");
  EXPECT_EQ(check(2, "hook-and-stone-win"), "");
  EXPECT_NE(check(3, "").find("--level 3 is not in the build"), std::string::npos);
  EXPECT_NE(check(99, "").find("0 (the loader) to 2"), std::string::npos);
  EXPECT_NE(check(1, "hook-and-stone-win").find("plays scene 2, not --level 1"), std::string::npos);
  EXPECT_NE(check(-1, "hook-and-stone-wn").find("did you mean \"hook-and-stone-win\""),
            std::string::npos);
}

TEST(CommandLineOptions, ClosestMatchTakesTyposNotOtherWords) {
  std::vector<std::string> names{"--frames", "--level", "--levels", "--headless"};
  EXPECT_EQ(app::ClosestMatch("--frams", names), "--frames");
  EXPECT_EQ(app::ClosestMatch("--headles", names), "--headless");
  // "--lvel" lacks one letter of "--level" and two of "--levels", so the nearer name must win.
  EXPECT_EQ(app::ClosestMatch("--lvel", names), "--level");
  // No name in the list is close to this one, and the answer is empty rather than the least bad
  // guess.
  EXPECT_EQ(app::ClosestMatch("--screenshot", names), "");
}

}  // namespace

namespace {

// A levels folder that cannot be used is named with what is wrong, never an abort.
TEST(CommandLineOptions, ALevelsFolderThatCannotBeUsedIsNamed) {
  testing_support::TempDir dir;
  const std::filesystem::path loop = dir.Path() / "loop";
  std::filesystem::create_symlink(loop, loop);
  std::ofstream(dir.Path() / "file") << "x";
  std::filesystem::create_directories(dir.Path() / "empty");
  const std::pair<std::filesystem::path, std::string> cases[] = {
      {"/nonexistent", "--levels /nonexistent: no such folder"},
      {loop, "--levels " + loop.string() + ": cannot be read: Too many levels of symbolic links"},
      {dir.Path() / std::string(5000, 'n'), ": cannot be read: File name too long"},
      {dir.Path() / "file", ": not a folder"},
      {dir.Path() / "empty", ": holds no build.json"},
  };
  for (const auto& [path, says] : cases) {
    const std::string problem = app::CheckLevelsFolder(path, "--levels");
    EXPECT_NE(problem.find(says), std::string::npos) << problem;
  }
  EXPECT_EQ(app::CheckLevelsFolder(BUOYLINE_SOURCE_LEVELS_DIR, "--levels"), "");
}

}  // namespace
