// Demo track files as they can really be found: not files at all, or far longer than a demo.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/demo/demo_track.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/sanitized_build.h"

namespace {

namespace fs = std::filesystem;

TEST(DemoTrackFile, WhatIsNotATrackFileIsNamedForWhatItIs) {
  testing_support::TempDir dir;
  struct Case {
    const char* Name;
    std::function<void(const fs::path&)> Make;
    const char* Says;
  };
  const Case cases[] = {
      {"folder", [](const fs::path& p) { fs::create_directories(p); }, ": is a folder, not a file"},
      {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
       ": is a FIFO, not a file"},
      {"zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       ": is a device, not a file"},
      {"loop", [](const fs::path& p) { fs::create_symlink(p, p); },
       ": cannot be read: Too many levels of symbolic links"},
      {"huge",
       [](const fs::path& p) {
         std::ofstream(p) << "{}";
         fs::resize_file(p, (32u << 20) + 1);
       },
       ": larger than the limit of 32 MB"},
      {"absent", [](const fs::path&) {}, ": cannot be read: no such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const fs::path path = dir.Path() / (std::string(c.Name) + ".json");
    c.Make(path);
    std::string error;
    EXPECT_FALSE(engine::DemoTrack::Load(path.string(), &error));
    EXPECT_EQ(error, path.string() + c.Says);
  }
}

// A million steps (about 15 MB) loads whole, in time linear in its size (a sixteenth of it in a
// sanitized build).
TEST(DemoTrackFile, AMillionStepsLoad) {
  std::string text = R"({"name": "long", "scene": 1, "expect": "win", "steps": [)";
  constexpr int kSteps = testing_support::SizeForThisBuild(1000000);
  text.reserve(kSteps * 18);
  for (int i = 0; i < kSteps; ++i) {
    text += i ? ",{\"wait\": 0.5}" : "{\"wait\": 0.5}";
  }
  text += "]}";
  std::string error;
  const std::optional<engine::DemoTrack> track =
      engine::DemoTrack::Parse(text, "long.json", &error);
  ASSERT_TRUE(track) << error;
  EXPECT_EQ(track->Steps.size(), static_cast<std::size_t>(kSteps));
  EXPECT_FLOAT_EQ(track->Steps.back().Seconds, 0.5f);
}

}  // namespace
