// Runs the game executable itself: in a window under Xvfb, and through SDL's offscreen driver
// with no display at all. Each takes a screenshot and checks the PNG that comes out. The
// executable is found in the build tree above this test (or through BUOYLINE_EXE).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

// The path from the environment is returned without a look at the disk, since SetUp checks that it
// exists; an empty value counts as unset. An empty result means not found.
fs::path GameExecutable() {
  if (const char* env = std::getenv("BUOYLINE_EXE"); env && *env) {
    return env;
  }
  std::error_code ec;
  // On Linux this link names the running binary. The error_code form reports a failure instead of
  // throwing, and the empty path then makes SetUp skip the test.
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) {
    return {};
  }
  // The test sits somewhere under <build>/tests; the game is <build>/src/app/buoyline.
  for (fs::path dir = self.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
    fs::path candidate = dir / "src" / "app" / "buoyline";
    if (fs::exists(candidate)) {
      return candidate;
    }
  }
  return {};
}

bool OnPath(const char* tool) {
  // The tool's path is thrown away; only the exit status of the shell's lookup counts.
  std::string cmd = std::string("command -v ") + tool + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

// ExitCode stays -1 when the pipe cannot be opened or the command is ended by a signal, so such a
// run cannot pass for an expected 0 or 2.
struct RunResult {
  int ExitCode = -1;
  std::string Output;
};

RunResult RunCommand(const std::string& command) {
  RunResult r;
  // Errors are joined to the normal output, so that the tests can search both and print them on
  // failure.
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) {
    return r;
  }
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) {
    r.Output += buffer.data();
  }
  // Waits for the command to end, so a screenshot it wrote can be read afterwards. The result is a
  // wait status, from which the exit code must be taken out.
  int status = pclose(pipe);
  r.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Width and height from a PNG's header; false when the file is not a PNG.
bool PngSize(const fs::path& file, std::uint32_t& width, std::uint32_t& height) {
  std::ifstream in(file, std::ios::binary);
  // Covers 8 bytes of signature, 8 of length and type of the first chunk, then width at 16 and
  // height at 20, both with the high byte first.
  std::array<unsigned char, 24> head{};
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) {
    return false;
  }
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(std::begin(signature), std::end(signature), head.begin())) {
    return false;
  }
  auto be32 = [&](std::size_t at) {
    return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) | (std::uint32_t{head[at + 2]} << 8) |
           std::uint32_t{head[at + 3]};
  };
  width = be32(16);
  height = be32(20);
  return true;
}

class WindowSmoke : public ::testing::Test {
 protected:
  void SetUp() override {
    Exe = GameExecutable();
    if (Exe.empty() || !fs::exists(Exe)) {
      // A skip in SetUp keeps the test body from running, so the tests can use Exe without
      // checking it.
      GTEST_SKIP() << "the game executable is not built (" << Exe << "); build the buoyline target or set BUOYLINE_EXE";
    }
  }

  void ExpectScreenshot(const fs::path& png, const RunResult& r) {
    // The exit code comes first, so that a failed run is reported with its output. Each ASSERT
    // leaves the helper before file_size, which throws for a missing file.
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    std::uint32_t w = 0, h = 0;
    ASSERT_TRUE(PngSize(png, w, h)) << r.Output;
    EXPECT_EQ(w, 1080u);
    EXPECT_EQ(h, 1920u);
    // A flat or black image compresses to almost nothing; a drawn scene does not.
    EXPECT_GT(fs::file_size(png), 20000u);
  }

  fs::path Exe;
  testing_support::TempDir Dir;
};

TEST_F(WindowSmoke, TheWindowTakesAScreenshotUnderXvfb) {
  if (!OnPath("xvfb-run")) {
    GTEST_SKIP() << "xvfb-run is not installed (apt-get install xvfb xauth)";
  }
  fs::path png = Dir.Path() / "window.png";
  // With -a, xvfb-run picks a free display number, so a display already in use does not get in the
  // way. The virtual screen has the size expected of the picture.
  RunResult r = RunCommand("xvfb-run -a -s '-screen 0 1080x1920x24' '" + Exe.string() + "' --screenshot '" + png.string() +
                    "' --frames 5");
  ExpectScreenshot(png, r);
  EXPECT_NE(r.Output.find("Buoyline window"), std::string::npos) << r.Output;
}

TEST_F(WindowSmoke, TheWindowPlaysInRealTimeUnderXvfb) {
  if (!OnPath("xvfb-run")) {
    GTEST_SKIP() << "xvfb-run is not installed (apt-get install xvfb xauth)";
  }
  // RunCommand has no time limit, so the test relies on --frames to end the game.
  RunResult r = RunCommand("xvfb-run -a -s '-screen 0 1080x1920x24' '" + Exe.string() + "' --frames 10");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_NE(r.Output.find("Buoyline window"), std::string::npos) << r.Output;
}

TEST_F(WindowSmoke, TheHeadlessRunnerTakesAScreenshotWithoutADisplay) {
  fs::path png = Dir.Path() / "offscreen.png";
  // Both display variables are removed, so the run finds no display even when the test is started
  // from a desktop.
  RunResult r = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY '" + Exe.string() + "' --headless --screenshot '" + png.string() +
                    "' --frames 5");
  // Looked for before the exit code is checked, because a missing context is a property of the
  // machine and not a failure of the game.
  if (r.Output.find("no off-screen GL context") != std::string::npos) {
    GTEST_SKIP() << "this machine has no EGL off-screen context: " << r.Output;
  }
  ExpectScreenshot(png, r);
}

TEST_F(WindowSmoke, WithoutADisplayThePlayCommandFallsBackToTheHeadlessRunner) {
  RunResult r = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY '" + Exe.string() + "' --frames 3");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_NE(r.Output.find("No display found: running the headless runner."), std::string::npos) << r.Output;
}

TEST_F(WindowSmoke, ABadOptionIsRefusedWithTheUsage) {
  RunResult r = RunCommand("'" + Exe.string() + "' --frames zero");
  EXPECT_EQ(r.ExitCode, 2);
  EXPECT_NE(r.Output.find("usage: buoyline"), std::string::npos) << r.Output;
}

}  // namespace
