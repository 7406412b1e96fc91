// The headless runner's own contract, as CI and the tools read it: the summary line counts the
// tracks that ended as they expect, the exit code says whether all did, and a run asked for
// something the build does not hold is a usage error.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "child_process.h"
#include "levels_copy.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nlohmann::json;

struct RunCase {
  const char* Name;
  const char* Expect;  // what the copy's one track says its level ends in
  const char* Summary;
  int ExitCode;
};

class Runner : public ::testing::Test {
 protected:
  void SetUp() override {
    exe = app_testing::GameExecutable();
    if (exe.empty()) {
      GTEST_SKIP() << "the game executable is not built (build buoyline or set BUOYLINE_EXE)";
    }
  }
  std::vector<std::string> Env() const {
    return {"SDL_VIDEODRIVER=", "DISPLAY=", "WAYLAND_DISPLAY=",
            "XDG_DATA_HOME=" + data.Path().string()};
  }
  // The copy's level (the shipped first level) with its winning track, expecting `expect`.
  static void WriteTrack(const app_testing::LevelsCopy& copy, const std::string& expect) {
    std::ifstream in(app_testing::ShippedLevels() / "demos" / "first-catch-win.json");
    json track = json::parse(in);
    track["name"] = "fixture";
    track["scene"] = 1;
    track["expect"] = expect;
    copy.WriteTrack("fixture", track);
  }

  fs::path exe;
  testing_support::TempDir data;
};

class RunnerContract : public Runner, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunnerContract, TheSummaryCountsTracksThatEndedAsExpectedAndTheExitCodeFollows) {
  const RunCase& c = GetParam();
  app_testing::LevelsCopy copy;
  WriteTrack(copy, c.Expect);
  for (const std::vector<std::string>& chosen :
       {std::vector<std::string>{}, std::vector<std::string>{"--track", "fixture"}}) {
    std::vector<std::string> argv{exe.string(), "--headless", "--levels", copy.Root().string()};
    argv.insert(argv.end(), chosen.begin(), chosen.end());
    app_testing::ChildProcess run(argv, Env());
    EXPECT_EQ(run.Wait(120s), c.ExitCode) << run.Output();
    EXPECT_NE(run.Output().find(c.Summary), std::string::npos) << run.Output();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, RunnerContract,
    ::testing::Values(RunCase{"AsExpected", "win", "Summary: 1 of 1 tracks ended as expected", 0},
                      RunCase{"WrongEnd", "lose-shark", "Summary: 0 of 1 tracks ended as expected",
                              1}),
    [](const ::testing::TestParamInfo<RunCase>& p) { return std::string(p.param.Name); });

struct UsageCase {
  const char* Name;
  std::vector<std::string> Args;
  const char* Says;
};

// Asked for a level or track the build does not hold: exit code 2, the reason on the way out,
// and nothing played.
TEST_F(Runner, WhatTheBuildDoesNotHoldIsAUsageError) {
  app_testing::LevelsCopy copy;
  WriteTrack(copy, "win");
  const UsageCase cases[] = {
      {"level", {"--level", "99"}, "99"},
      {"track", {"--track", "nosuch"}, "nosuch"},
  };
  for (const UsageCase& c : cases) {
    std::vector<std::string> argv{exe.string(), "--headless", "--levels", copy.Root().string()};
    argv.insert(argv.end(), c.Args.begin(), c.Args.end());
    app_testing::ChildProcess run(argv, Env());
    EXPECT_EQ(run.Wait(60s), 2) << c.Name << "\n" << run.Output();
    EXPECT_NE(run.Output().find(c.Says), std::string::npos) << c.Name << "\n" << run.Output();
    EXPECT_EQ(run.Output().find("Summary:"), std::string::npos) << c.Name << "\n" << run.Output();
  }
}

}  // namespace
