// A game killed at a random moment (kill -9: no handler runs) loses nothing a finished frame had
// set: the engine writes the preferences at each frame's end, and a write in progress leaves the
// last whole file in place.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "tests/support/engine_fixture.h"

namespace {

// Sets two keys every frame and reports each finished frame's number down `report`.
[[noreturn]] void PlayForever(const std::filesystem::path& file, int report) {
  engine::Log::SetEcho(false);
  engine::EngineOptions options;
  options.PreferencesFile = file;
  engine::Engine e(options);
  for (std::int32_t frame = e.GetPreferences().GetInt("Frame") + 1;; ++frame) {
    e.GetPreferences().SetInt("Frame", frame);
    e.GetPreferences().SetInt("PlayerMoney", frame * 2);
    e.Step(1.0f / 60);
    if (::write(report, &frame, sizeof frame) != sizeof frame) {
      std::_Exit(1);
    }
  }
}

TEST(PreferencesKill, AKilledGameKeepsEveryFinishedFrame) {
  testing_support::TempDir dir;
  const std::filesystem::path file = dir.Path() / "preferences.txt";
  std::mt19937 rng(27);
  for (int kill = 0; kill < 6; ++kill) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(fds[0]);
      PlayForever(file, fds[1]);
    }
    ::close(fds[1]);
    // Let it run some frames (a random number), then kill it without warning.
    const int frames = std::uniform_int_distribution<int>(1, 150)(rng);
    std::int32_t finished = 0;
    for (int i = 0; i < frames && ::read(fds[0], &finished, sizeof finished) == sizeof finished;
         ++i) {
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // What it finished after our last read and before the kill counts too.
    for (std::int32_t more = 0; ::read(fds[0], &more, sizeof more) == sizeof more;) {
      finished = more;
    }
    ::close(fds[0]);
    ASSERT_GT(finished, 0);
    engine::Log::SetEcho(false);
    engine::Preferences kept(file);
    EXPECT_GE(kept.GetInt("Frame"), finished) << "kill " << kill;
    EXPECT_EQ(kept.GetInt("PlayerMoney"), kept.GetInt("Frame") * 2) << "one frame's state";
  }
}

}  // namespace
