// The template's drawing helpers as the game executable draws them: a scene file with a sprite
// and the frame-time display, taken as a screenshot and read back pixel by pixel.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"
#include "tests/support/game_executable.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace {

namespace fs = std::filesystem;

std::string RunGame(const std::string& command, int& exitCode) {
  std::string output;
  // The leak setting is appended to whatever ASAN_OPTIONS already holds, and 2>&1 adds the error
  // stream to the output, so both messages and errors can be searched by the tests.
  FILE* pipe =
      popen(("ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" " + command + " 2>&1").c_str(), "r");
  if (!pipe) {
    exitCode = -1;
    return output;
  }
  std::array<char, 512> buffer{};
  // Reads to the end before pclose, since closing the pipe early could break the game's remaining
  // writes. Lines over 511 characters arrive in pieces and are joined again here.
  while (fgets(buffer.data(), buffer.size(), pipe)) {
    output += buffer.data();
  }
  const int status = pclose(pipe);
  // pclose returns a wait status, not the exit code: on Linux an exit with 1 comes back as 256. An
  // end other than a normal exit gives -1.
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

struct Image {
  int Width = 0, Height = 0;
  std::vector<unsigned char> Rgba;
  const unsigned char* At(int x, int y) const {
    // Four bytes per pixel, row after row: in a 1080 wide image At(540, 960) starts at byte (960 *
    // 1080 + 540) * 4 = 4149360. Nothing checks the range, so x and y must lie inside a loaded
    // image.
    return &Rgba[(static_cast<std::size_t>(y) * Width + x) * 4];
  }
};

Image LoadPng(const fs::path& file) {
  Image image;
  int channels = 0;
  // The final 4 asks for RGBA whatever the file holds; `channels` only receives the file's own
  // count. An unreadable file leaves Rgba empty.
  if (unsigned char* data = stbi_load(file.c_str(), &image.Width, &image.Height, &channels, 4)) {
    image.Rgba.assign(data, data + static_cast<std::size_t>(image.Width) * image.Height * 4);
    stbi_image_free(data);
  }
  return image;
}

// Pixels of the label's dark blue (0, 0, 0.5) in the given rows, from the left edge to maxX.
int DarkBluePixels(const Image& image, int rows, int maxX) {
  int count = 0;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < maxX; ++x) {
      const unsigned char* p = image.At(x, y);
      // 0.5 of 255 is 127 or 128, well inside 101 to 149; the margins allow for rounding while
      // leaving out the light background and the magenta sprite.
      if (p[0] < 25 && p[1] < 25 && p[2] > 100 && p[2] < 150) {
        ++count;
      }
    }
  }
  return count;
}

TEST(HelpersWindow, ASceneFileSpriteAndFrameTimeLabelAreDrawn) {
  const fs::path exe = testing_support::GameExecutable();
  if (exe.empty()) {
    GTEST_SKIP() << "the game executable is not built";
  }
  testing_support::TempDir dir;
  const fs::path levels = dir.Path() / "levels";
  fs::create_directories(levels / "scenes");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // game starts.
  std::ofstream(levels / "build.json")
      << R"({"scenes": [{"name": "Helpers", "path": "scenes/helpers.json"}]})";
  // A magenta sprite filling the middle of the view, and the frame-time display.
  std::ofstream(levels / "scenes" / "helpers.json") << R"({"objects": [
    {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
      {"type": "Camera", "fields": {"BackgroundColor": [0.9, 0.9, 0.9, 1]}}]},
    {"name": "Badge", "components": [
      {"type": "SpriteRenderer", "fields": {"Color": [1, 0, 1, 1], "Size": [4, 4]}}]},
    {"name": "Stats", "components": [{"type": "FPSDisplay"}]}]})";
  const fs::path png = dir.Path() / "helpers.png";
  int code = 0;
  const std::string out =
      RunGame("env -u DISPLAY -u WAYLAND_DISPLAY '" + exe.string() + "' --headless --levels '" +
                  levels.string() + "' --screenshot '" + png.string() + "' --frames 20",
              code);
  // Looked for before the exit code, so that a machine without such a context skips the test
  // instead of failing it.
  if (out.find("no off-screen GL context") != std::string::npos) {
    GTEST_SKIP() << "no EGL off-screen context: " << out;
  }
  ASSERT_EQ(code, 0) << out;
  const Image image = LoadPng(png);
  // Stops the test before any pixel is read from an image that did not load.
  ASSERT_EQ(image.Width, 1080) << out;
  const unsigned char* middle = image.At(540, 960);
  EXPECT_EQ(middle[0], 255);
  EXPECT_EQ(middle[1], 0) << "a sprite is unlit: its colour as it is";
  EXPECT_EQ(middle[2], 255);
  // The label sits in the top 38 rows (2% of 1920), at the left, and nowhere lower.
  EXPECT_GT(DarkBluePixels(image, 38, 540), 150) << out;
  // Row 60 is below the label's 38 rows. The background's green is about 0.9 * 255 = 230, while
  // label and sprite both have none.
  const unsigned char* below = image.At(20, 60);
  EXPECT_GT(below[1], 200) << "the background shows under the label's row";
}

TEST(HelpersWindow, TheFpsSwitchShowsTheLabelOverAShippedLevel) {
  const fs::path exe = testing_support::GameExecutable();
  if (exe.empty() || std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "needs the game executable and xvfb-run";
  }
  testing_support::TempDir dir;
  const fs::path on = dir.Path() / "on.png", off = dir.Path() / "off.png";
  int code = 0;
  // Shared by both runs so that they differ only in --fps. It ends in --screenshot, so the file's
  // path has to follow directly.
  const std::string command = "xvfb-run -a -s '-screen 0 1080x1920x24' '" + exe.string() +
                              "' --level 1 --msaa 0 --frames 10 --screenshot ";
  std::string out = RunGame(command + "'" + on.string() + "' --fps", code);
  ASSERT_EQ(code, 0) << out;
  out = RunGame(command + "'" + off.string() + "'", code);
  ASSERT_EQ(code, 0) << out;
  EXPECT_GT(DarkBluePixels(LoadPng(on), 38, 540), 150);
  // The level itself has no such pixels in these rows, which shows that those counted in the first
  // run belong to the label.
  EXPECT_EQ(DarkBluePixels(LoadPng(off), 38, 540), 0);
}

}  // namespace
