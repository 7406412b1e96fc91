// Runs the game executable itself: in a window under Xvfb, and through SDL's offscreen driver
// with no display at all. Each takes a screenshot and checks the PNG that comes out. The
// executable is found in the build tree above this test (or through BUOYLINE_EXE).
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"
#include "tests/support/game_executable.h"

// Only to read the screenshots back; static, so nothing clashes with the library's copy.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace {

namespace fs = std::filesystem;

bool OnPath(const char* tool) {
  std::string cmd = std::string("command -v ") + tool + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

struct RunResult {
  int ExitCode = -1;
  std::string Output;
};

// The game runs on the system's GL stack (Mesa, EGL, D-Bus), which keeps allocations to the
// end of the process; under the address sanitizer the child's leak report is therefore left off.
// Our own code's leaks are checked by the in-process tests.
RunResult RunCommand(const std::string& command) {
  RunResult r;
  FILE* pipe =
      popen(("ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" " + command + " 2>&1").c_str(), "r");
  if (!pipe) {
    return r;
  }
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) {
    r.Output += buffer.data();
  }
  int status = pclose(pipe);
  r.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Width and height from a PNG's header; false when the file is not a PNG.
bool PngSize(const fs::path& file, std::uint32_t& width, std::uint32_t& height) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 24> head{};
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) {
    return false;
  }
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(std::begin(signature), std::end(signature), head.begin())) {
    return false;
  }
  auto be32 = [&](std::size_t at) {
    return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
           (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
  };
  width = be32(16);
  height = be32(20);
  return true;
}

class WindowSmoke : public ::testing::Test {
 protected:
  void SetUp() override {
    // The window keeps progress in the user's data folder; each run starts from a fresh one.
    setenv("XDG_DATA_HOME", Dir.Path().c_str(), 1);
    Exe = testing_support::GameExecutable();
    if (Exe.empty() || !fs::exists(Exe)) {
      GTEST_SKIP() << "the game executable is not built (" << Exe
                   << "); build the buoyline target or set BUOYLINE_EXE";
    }
  }

  void ExpectScreenshot(const fs::path& png, const RunResult& r) {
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
  RunResult r = RunCommand("xvfb-run -a -s '-screen 0 1080x1920x24' '" + Exe.string() +
                           "' --screenshot '" + png.string() + "' --frames 5");
  ExpectScreenshot(png, r);
  EXPECT_NE(r.Output.find("Buoyline window"), std::string::npos) << r.Output;
}

TEST_F(WindowSmoke, TheWindowPlaysInRealTimeUnderXvfb) {
  if (!OnPath("xvfb-run")) {
    GTEST_SKIP() << "xvfb-run is not installed (apt-get install xvfb xauth)";
  }
  RunResult r =
      RunCommand("xvfb-run -a -s '-screen 0 1080x1920x24' '" + Exe.string() + "' --frames 10");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_NE(r.Output.find("Buoyline window"), std::string::npos) << r.Output;
}

TEST_F(WindowSmoke, TheHeadlessRunnerTakesAScreenshotWithoutADisplay) {
  fs::path png = Dir.Path() / "offscreen.png";
  RunResult r = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY '" + Exe.string() +
                           "' --headless --screenshot '" + png.string() + "' --frames 5");
  if (r.Output.find("no off-screen GL context") != std::string::npos) {
    GTEST_SKIP() << "this machine has no EGL off-screen context: " << r.Output;
  }
  ExpectScreenshot(png, r);
}

// RGBA pixels of a PNG, top row first; empty when it cannot be read.
struct Image {
  int Width = 0, Height = 0;
  std::vector<unsigned char> Rgba;
  const unsigned char* At(int x, int y) const {
    return &Rgba[(static_cast<std::size_t>(y) * Width + x) * 4];
  }
};

Image LoadPng(const fs::path& file) {
  Image image;
  int channels = 0;
  unsigned char* data = stbi_load(file.c_str(), &image.Width, &image.Height, &channels, 4);
  if (data) {
    image.Rgba.assign(data, data + static_cast<std::size_t>(image.Width) * image.Height * 4);
    stbi_image_free(data);
  }
  return image;
}

void WriteFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// A one-scene build with no camera: a red bar across the top of the screen, and low down a
// black panel with a white text centred in it.
void WriteUiBuild(const fs::path& levels) {
  WriteFile(levels / "build.json", R"({"scenes": [{"name": "Ui", "path": "scenes/ui.json"}]})");
  WriteFile(levels / "scenes" / "ui.json", R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Bar", "components": [
        {"type": "RectTransform", "fields": {"AnchorMin": [0, 1], "AnchorMax": [1, 1], "Pivot": [0.5, 1],
                                             "AnchoredPosition": [0, 0], "SizeDelta": [0, 200]}},
        {"type": "Image", "fields": {"Color": [1, 0, 0, 1]}}]},
      {"name": "Panel", "components": [
        {"type": "RectTransform", "fields": {"AnchorMin": [0.5, 0], "AnchorMax": [0.5, 0], "Pivot": [0.5, 0],
                                             "AnchoredPosition": [0, 200], "SizeDelta": [800, 200]}},
        {"type": "Image", "fields": {"Color": [0, 0, 0, 1]}}],
       "children": [
        {"name": "Caption", "components": [
          {"type": "RectTransform", "fields": {"AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]}},
          {"type": "Text", "fields": {"Text": "Tap to start", "FontSize": 90, "Color": [1, 1, 1, 1],
                                      "Alignment": "MiddleCenter"}}]}]}]}]})");
}

TEST_F(WindowSmoke, TheUiCanvasOfASceneFileIsDrawn) {
  const fs::path levels = Dir.Path() / "levels";
  WriteUiBuild(levels);
  const fs::path png = Dir.Path() / "ui.png";
  RunResult r =
      RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY '" + Exe.string() + "' --headless --levels '" +
                 levels.string() + "' --screenshot '" + png.string() + "' --frames 3");
  if (r.Output.find("no off-screen GL context") != std::string::npos) {
    GTEST_SKIP() << "this machine has no EGL off-screen context: " << r.Output;
  }
  ASSERT_EQ(r.ExitCode, 0) << r.Output;
  const Image image = LoadPng(png);
  ASSERT_EQ(image.Width, 1080) << r.Output;
  ASSERT_EQ(image.Height, 1920);
  auto isRed = [](const unsigned char* p) { return p[0] > 230 && p[1] < 25 && p[2] < 25; };
  for (int x : {0, 540, 1079}) {
    EXPECT_TRUE(isRed(image.At(x, 2))) << x;
    EXPECT_TRUE(isRed(image.At(x, 197))) << x;
    EXPECT_FALSE(isRed(image.At(x, 203))) << x;  // the bar is 200 pixels tall, no more
  }
  // The panel spans x 140..940 and rows 1520..1720 (from the top); the text is white inside it.
  long white = 0;
  double sumX = 0;
  for (int y = 1520; y < 1720; ++y) {
    for (int x = 140; x < 940; ++x) {
      const unsigned char* p = image.At(x, y);
      if (p[0] > 200 && p[1] > 200 && p[2] > 200) {
        ++white;
        sumX += x;
      }
    }
  }
  const unsigned char* corner = image.At(150, 1710);
  EXPECT_LT(corner[0] + corner[1] + corner[2], 30) << "the panel is black away from the text";
  ASSERT_GT(white, 2000) << "no text in the panel";
  EXPECT_NEAR(sumX / static_cast<double>(white), 540.0, 25.0) << "the text is centred in the panel";
}

TEST_F(WindowSmoke, WithoutADisplayThePlayCommandFallsBackToTheHeadlessRunner) {
  RunResult r = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY '" + Exe.string() +
                           "' --track first-catch-win");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_NE(r.Output.find("No display found: running the headless runner."), std::string::npos)
      << r.Output;
}

TEST_F(WindowSmoke, ABadOptionIsRefusedWithTheUsage) {
  RunResult r = RunCommand("'" + Exe.string() + "' --frames zero");
  EXPECT_EQ(r.ExitCode, 2);
  EXPECT_NE(r.Output.find("usage: buoyline"), std::string::npos) << r.Output;
}

}  // namespace

namespace {

// The course lines of a run, without their time stamps.
std::vector<std::string> CourseOf(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    std::size_t stamp = line.find(" s] ");
    if (line.rfind("  [", 0) == 0 && stamp != std::string::npos) {
      lines.push_back(line.substr(stamp + 4));
    }
  }
  return lines;
}

TEST_F(WindowSmoke, ADemoTrackPlayedInTheWindowEndsAsItDoesHeadless) {
  if (!OnPath("xvfb-run")) {
    GTEST_SKIP() << "xvfb-run is not installed (apt-get install xvfb xauth)";
  }
  RunResult window = RunCommand("xvfb-run -a -s '-screen 0 1080x1920x24' '" + Exe.string() +
                                "' --demo --level 1 --frames 540 --msaa 0");
  RunResult headless =
      RunCommand("env -u DISPLAY '" + Exe.string() + "' --headless --track first-catch-win");
  ASSERT_EQ(headless.ExitCode, 0) << headless.Output;
  EXPECT_EQ(window.ExitCode, 0) << window.Output;
  std::vector<std::string> course = CourseOf(window.Output);
  EXPECT_EQ(course, CourseOf(headless.Output)) << window.Output;
  EXPECT_NE(std::find(course.begin(), course.end(), "finish: win, 22 coins"), course.end())
      << window.Output;
  // The win screen opens 2 s after the win and its Next button is pressed, as headless.
  EXPECT_NE(std::find(course.begin(), course.end(), "screen: win"), course.end()) << window.Output;
}

}  // namespace
