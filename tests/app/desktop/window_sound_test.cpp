// The window's sound on a real OpenAL device: OpenAL Soft's wave-file driver stands in for a
// sound card, so the stream the window feeds it can be heard in the file; and a machine without
// any device runs silently with one line saying so.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "tests/support/engine_fixture.h"
#include "tests/support/game_executable.h"

namespace {

namespace fs = std::filesystem;

struct Result {
  int ExitCode = -1;
  std::string Output;
};

Result RunCommand(const std::string& command) {
  Result r;
  FILE* pipe =
      popen(("ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" " + command + " 2>&1").c_str(), "r");
  if (!pipe) {
    return r;
  }
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) {
    r.Output += buffer.data();
  }
  const int status = pclose(pipe);
  r.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++n;
  }
  return n;
}

// The loudest 16-bit sample of a WAV file's data chunk.
int Peak(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t at = 12;
  while (at + 8 <= b.size() && std::string(b.data() + at, 4) != "data") {
    const auto size = static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 4]) |
                                                 (static_cast<std::uint8_t>(b[at + 5]) << 8) |
                                                 (static_cast<std::uint8_t>(b[at + 6]) << 16) |
                                                 (static_cast<std::uint8_t>(b[at + 7]) << 24));
    at += 8 + size;
  }
  int peak = 0;
  for (std::size_t i = at + 8; i + 1 < b.size(); i += 2) {
    const auto s = static_cast<std::int16_t>(static_cast<std::uint8_t>(b[i]) |
                                             (static_cast<std::uint8_t>(b[i + 1]) << 8));
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  }
  return peak;
}

class WindowSound : public ::testing::Test {
 protected:
  void SetUp() override {
    exe = testing_support::GameExecutable();
    if (exe.empty() || !fs::exists(exe)) {
      GTEST_SKIP() << "the game executable is not built; build buoyline or set BUOYLINE_EXE";
    }
  }
  // The window on SDL's offscreen driver with OpenAL Soft set up by `config`.
  Result Window(const std::string& config, int frames) {
    const fs::path conf = dir.Path() / "alsoft.conf";
    std::ofstream(conf) << config;
    return RunCommand("SDL_VIDEODRIVER=offscreen DISPLAY= XDG_DATA_HOME='" + dir.Path().string() +
                      "' ALSOFT_CONF='" + conf.string() + "' '" + exe.string() +
                      "' --demo --level 1 --msaa 0 --frames " + std::to_string(frames));
  }

  fs::path exe;
  testing_support::TempDir dir;
};

TEST_F(WindowSound, TheWindowStreamsItsMixToTheSoundDevice) {
  const fs::path wav = dir.Path() / "device.wav";
  const Result r = Window("[general]\ndrivers = wave\n[wave]\nfile = " + wav.string() + "\n", 240);
  ASSERT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_EQ(Count(r.Output, "audio: playing on"), 1u) << r.Output;
  ASSERT_TRUE(fs::exists(wav)) << r.Output;
  EXPECT_GT(Peak(wav), 300) << "the sea and the music reached the device";
}

TEST_F(WindowSound, WithoutADeviceTheGameSaysSoOnceAndPlaysOn) {
  const Result r = Window("[general]\ndrivers = no-such-driver\n", 60);
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_EQ(Count(r.Output, "audio:"), 1u) << r.Output;
  EXPECT_EQ(Count(r.Output, "the game plays silently"), 1u) << r.Output;
  EXPECT_EQ(Count(r.Output, "ALSA lib"), 0u) << "the system's own complaints stay quiet";
}

}  // namespace
