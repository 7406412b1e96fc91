// Reading the game's Ogg files and refusing broken ones; writing the mix as WAV.
#include "platform/audio/sound_file.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/core/log.h"

namespace {

namespace fs = std::filesystem;

fs::path Sounds() { return fs::path(BUOYLINE_SOURCE_LEVELS_DIR) / "sounds"; }

std::vector<std::uint8_t> Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundFile, TheShippedOggFilesDecodeToSoundWithinTheirLimits) {
  engine::Audio audio;
  const int added = engine::LoadSoundFolder(audio, Sounds());
  EXPECT_GE(added, 10);
  EXPECT_EQ(static_cast<std::size_t>(added), audio.ClipCount());
  const engine::SoundId splash = audio.Find("splash");
  ASSERT_NE(splash, engine::kNoSound);
  EXPECT_GT(audio.DurationOf(splash), 0.2f);
  EXPECT_LT(audio.DurationOf(splash), 2.0f);
}

// Each broken form of a real file is one clear error, never a crash or a clip.
TEST(SoundFile, BrokenOrForeignDataIsRefusedWithAnErrorNamingIt) {
  const std::vector<std::uint8_t> good = Bytes(Sounds() / "splash.ogg");
  ASSERT_GT(good.size(), 200u);
  std::vector<std::vector<std::uint8_t>> broken;
  broken.push_back({});                                                    // empty
  broken.push_back({'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});  // another format
  broken.emplace_back(good.begin(), good.begin() + 60);                    // cut in its headers
  std::vector<std::uint8_t> flipped = good;
  for (std::size_t i = 40; i < flipped.size(); i += 7) {
    flipped[i] ^= 0x5a;  // garbled throughout
  }
  broken.push_back(flipped);
  for (std::size_t i = 0; i < broken.size(); ++i) {
    engine::DecodedSound sound;
    std::string error;
    EXPECT_FALSE(engine::DecodeOgg(broken[i], "case.ogg", sound, &error)) << "case " << i;
    EXPECT_NE(error.find("case.ogg"), std::string::npos) << error;
    EXPECT_TRUE(sound.Samples.empty());
  }
}

// Streams found by fuzzing: one whose setup asks the decoder for 15 MB and then fails (its setup
// memory was left behind), one whose comment count is more than its packet holds (the decoder read
// a missing list while cleaning up). Each is refused or read, and the sanitizer build sees nothing
// left behind and nothing read that is not there.
TEST(SoundFile, FuzzedStreamsAreRefusedCleanly) {
  for (const char* name : {"setup_asks_for_15_mb.ogg", "comment_count_past_its_packet.ogg"}) {
    const std::vector<std::uint8_t> bytes =
        Bytes(fs::path(BUOYLINE_SOURCE_LEVELS_DIR) / ".." / "tests" / "fixtures" / "sounds" / name);
    ASSERT_GT(bytes.size(), 100u) << name;
    engine::DecodedSound sound;
    std::string error;
    if (!engine::DecodeOgg(bytes, "fuzzed.ogg", sound, &error)) {
      EXPECT_NE(error.find("fuzzed.ogg"), std::string::npos) << error;
      EXPECT_TRUE(sound.Samples.empty());
    }
  }
}

TEST(SoundFile, AFolderLoadSkipsABrokenFileWithOneErrorAndKeepsTheRest) {
  const fs::path dir =
      fs::temp_directory_path() / ("buoyline-sounds-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::copy_file(Sounds() / "click.ogg", dir / "click.ogg", fs::copy_options::overwrite_existing);
  std::ofstream(dir / "broken.ogg") << "not an ogg";
  std::ofstream(dir / "notes.txt") << "ignored";
  engine::Log::Clear();
  engine::Log::SetEcho(false);
  engine::Audio audio;
  EXPECT_EQ(engine::LoadSoundFolder(audio, dir), 1);
  EXPECT_NE(audio.Find("click"), engine::kNoSound);
  EXPECT_EQ(audio.Find("broken"), engine::kNoSound);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "broken.ogg"));
  EXPECT_EQ(engine::LoadSoundFolder(audio, dir / "missing"), 0);
  fs::remove_all(dir);
}

TEST(SoundFile, AWavHoldsTheRenderedSamplesAndItsSizes) {
  const fs::path file =
      fs::temp_directory_path() / ("buoyline-" + std::to_string(::getpid()) + ".wav");
  engine::WavWriter wav;
  std::string error;
  ASSERT_TRUE(wav.Begin(file, engine::Audio::kSampleRate, &error)) << error;
  wav.Append(std::vector<float>{0.5f, -1.0f, 2.0f});
  wav.Append(std::vector<float>{0.0f});
  ASSERT_TRUE(wav.End(&error)) << error;
  const std::vector<std::uint8_t> b = Bytes(file);
  ASSERT_EQ(b.size(), 44u + 8u);
  auto le32 = [&](std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
  };
  EXPECT_EQ(le32(4), 44u);
  EXPECT_EQ(le32(24), static_cast<std::uint32_t>(engine::Audio::kSampleRate));
  EXPECT_EQ(le32(40), 8u);
  auto sample = [&](int i) {
    return static_cast<std::int16_t>(b[44 + 2 * i] | (b[45 + 2 * i] << 8));
  };
  EXPECT_EQ(sample(0), 16384);
  EXPECT_EQ(sample(1), -32767);
  EXPECT_EQ(sample(2), 32767) << "clamped";
  EXPECT_EQ(sample(3), 0);
  fs::remove(file);
  EXPECT_FALSE(wav.Begin(fs::path("/nonexistent-dir/x.wav"), 44100, &error));
}

}  // namespace
