// The sound of shipped tracks, heard in the mix the headless runner renders (--audio-out): each
// event's sound starts in the samples within a frame of the course's line for it, the reel
// falls silent with its reel, the mix never clips, and the Sound and Music switches take out
// exactly the effects and exactly the music. A sound is listened to alone with --audio-only,
// which keeps every other sound playing in its place but out of the mix.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "child_process.h"
#include "levels_copy.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr double kRate = 44100;
constexpr double kFrame = 1.0 / 60.0;
// A sample this loud (about -54 dBFS) is sound; quieter is the silence between sounds.
constexpr int kAudible = 64;

struct CourseLine {
  double Time;
  std::string Text;
};

struct Mix {
  std::vector<std::int16_t> Samples;
  std::vector<CourseLine> Course;  // the track's own scene only
  std::string Output;
};

std::vector<std::int16_t> ReadWav(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> samples;
  if (bytes.size() < 44) {
    return samples;
  }
  samples.resize((bytes.size() - 44) / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[44 + 2 * i]) |
                                           (static_cast<std::uint8_t>(bytes[45 + 2 * i]) << 8));
  }
  return samples;
}

class AudioRender : public ::testing::Test {
 protected:
  void SetUp() override {
    exe = app_testing::GameExecutable();
    if (exe.empty()) {
      GTEST_SKIP() << "the game executable is not built (build buoyline or set BUOYLINE_EXE)";
    }
  }

  // Plays `track` (or the whole build when empty) with the extra arguments.
  Mix Play(const std::string& track, std::vector<std::string> extra = {}) {
    const fs::path wav = dir.Path() / ("mix" + std::to_string(++runs) + ".wav");
    std::vector<std::string> argv = {exe.string(),
                                     "--headless",
                                     "--audio-log",
                                     "--audio-out",
                                     wav.string(),
                                     "--levels",
                                     app_testing::ShippedLevels().string()};
    if (!track.empty()) {
      argv.insert(argv.end(), {"--track", track});
    }
    argv.insert(argv.end(), extra.begin(), extra.end());
    app_testing::ChildProcess game(argv, {"XDG_DATA_HOME=" + dir.Path().string()});
    const int code = game.Wait(120s);
    EXPECT_EQ(code, 0) << game.Output();
    Mix run;
    run.Output = game.Output();
    run.Samples = ReadWav(wav);
    const std::regex line(R"(^  \[ *([0-9.]+) s\] (.*)$)");
    std::istringstream out(run.Output);
    int scenes = 0;
    for (std::string text; std::getline(out, text);) {
      if (text.rfind("scene ", 0) == 0 && ++scenes > 1 && !track.empty()) {
        break;  // the finish screen's button opened the next scene
      }
      std::smatch m;
      if (std::regex_match(text, m, line)) {
        run.Course.push_back({std::stod(m[1]), m[2]});
      }
    }
    return run;
  }

  static std::vector<double> Times(const Mix& run, const std::string& prefix) {
    std::vector<double> times;
    for (const CourseLine& l : run.Course) {
      if (l.Text.rfind(prefix, 0) == 0) {
        times.push_back(l.Time);
      }
    }
    return times;
  }

  // Where a sound begins after at least 30 ms of silence, in seconds of the mix.
  static std::vector<double> Onsets(const std::vector<std::int16_t>& s) {
    std::vector<double> onsets;
    const std::size_t quiet = static_cast<std::size_t>(0.03 * kRate);
    std::size_t silentFor = quiet;
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (std::abs(s[i]) >= kAudible) {
        if (silentFor >= quiet) {
          onsets.push_back(static_cast<double>(i) / kRate);
        }
        silentFor = 0;
      } else {
        ++silentFor;
      }
    }
    return onsets;
  }

  fs::path exe;
  testing_support::TempDir dir;
  int runs = 0;
};

// The mix starts with the track's scene (its time 0 is the first sample), so a course line's
// time and an onset's compare directly. A step's sound renders from the step's first sample,
// the line carries the step's end: an onset lands within one frame before its line.
struct EventCase {
  std::string track;
  std::string sounds;  // --audio-only
  std::string line;    // the course line's start
};

class AudioEvent : public AudioRender, public testing::WithParamInterface<EventCase> {};

TEST_P(AudioEvent, EachEventsSoundStartsInTheMixWithinAFrameOfItsCourseLine) {
  const EventCase& c = GetParam();
  const Mix run = Play(c.track, {"--audio-only", c.sounds});
  const std::vector<double> events = Times(run, c.line);
  ASSERT_FALSE(events.empty()) << "no \"" << c.line << "\" in the course:\n" << run.Output;
  const std::vector<double> onsets = Onsets(run.Samples);
  ASSERT_EQ(onsets.size(), events.size()) << "one sound per event:\n" << run.Output;
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_NEAR(onsets[i], events[i], kFrame + 0.006) << c.line << " #" << i;  // lines: 0.01 s
  }
}

INSTANTIATE_TEST_SUITE_P(
    ShippedTracks, AudioEvent,
    testing::Values(EventCase{"hook-and-stone-win", "catch_hook", "catch: hook"},
                    EventCase{"hook-and-stone-win", "catch_lifebuoy", "catch: lifebuoy"},
                    EventCase{"two-ropes-win", "splash", "splash: "},
                    EventCase{"tear-lose-tear", "tear", "tear: "},
                    EventCase{"reef-lose-shark", "bite", "kill: "},
                    EventCase{"two-ropes-win", "rescue", "rescue: "},
                    EventCase{"two-ropes-win", "win", "screen: win"},
                    EventCase{"reef-lose-shark", "lose", "screen: lose"}),
    [](const testing::TestParamInfo<EventCase>& param) {
      std::string name = param.param.sounds + "_" + param.param.track;
      for (char& ch : name) {
        ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      }
      return name;
    });

TEST_F(AudioRender, TheReelSoundsWhileItsReelRunsAndStopsWithinATenthOfASecondOfItsEnd) {
  for (const char* track : {"hook-and-stone-win", "tear-lose-tear"}) {
    SCOPED_TRACE(track);
    const Mix run = Play(track, {"--audio-only", "reel"});
    const std::vector<double> starts = Times(run, "reel: starts");
    const std::vector<double> ends = Times(run, "reel: ends");
    ASSERT_FALSE(ends.empty()) << run.Output;
    ASSERT_EQ(starts.size(), ends.size());
    auto loudest = [&](double from, double to) {
      int peak = 0;
      for (auto i = static_cast<std::size_t>(std::max(0.0, from) * kRate);
           i < std::min(run.Samples.size(), static_cast<std::size_t>(to * kRate)); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(run.Samples[i])));
      }
      return peak;
    };
    for (std::size_t i = 0; i < ends.size(); ++i) {
      const double next = i + 1 < starts.size() ? starts[i + 1] : ends[i] + 1.0;
      EXPECT_GT(loudest(ends[i] - 0.15, ends[i] - kFrame), 10 * kAudible) << "reeling, #" << i;
      EXPECT_LT(loudest(ends[i] + 0.1, next - kFrame), kAudible) << "silent after, #" << i;
    }
  }
}

TEST_F(AudioRender, TheWholeBuildsMixStaysUnderMinusOneDecibelAndIsTheSameEachRun) {
  const Mix first = Play("");
  ASSERT_GT(first.Samples.size(), static_cast<std::size_t>(60 * kRate)) << first.Output;
  int peak = 0;
  double energy = 0;
  for (std::int16_t s : first.Samples) {
    peak = std::max(peak, std::abs(static_cast<int>(s)));
    energy += static_cast<double>(s) * s;
  }
  const double peakDb = 20 * std::log10(peak / 32767.0);
  const double rmsDb =
      10 * std::log10(energy / static_cast<double>(first.Samples.size()) / (32767.0 * 32767.0));
  EXPECT_LT(peakDb, -1.0);
  EXPECT_GT(rmsDb, -40.0) << "and is heard";
  EXPECT_EQ(Play("reef-win").Samples, Play("reef-win").Samples) << "deterministic";
}

// Linear mixing: the mix is the music plus the rest, and each switch leaves exactly its
// complement (bit for bit, as the same sounds alone); both off is silence.
TEST_F(AudioRender, SoundOffLeavesExactlyTheMusicAndMusicOffExactlyTheEffects) {
  const std::string track = "reef-win";
  const std::string effects =
      "drag,payout,catch_hook,catch_lifebuoy,reel,splash,tear,shark_attack,bite,rescue,win,lose,"
      "click,coin,sea";
  const Mix full = Play(track);
  const Mix noSound = Play(track, {"--no-sound"});
  const Mix noMusic = Play(track, {"--no-music"});
  const Mix neither = Play(track, {"--no-sound", "--no-music"});
  ASSERT_EQ(noSound.Samples, Play(track, {"--audio-only", "music"}).Samples);
  ASSERT_EQ(noMusic.Samples, Play(track, {"--audio-only", effects}).Samples);
  for (std::int16_t s : neither.Samples) {
    ASSERT_EQ(s, 0);
  }
  ASSERT_EQ(full.Samples.size(), noSound.Samples.size());
  for (std::size_t i = 0; i < full.Samples.size(); ++i) {
    ASSERT_NEAR(full.Samples[i], noSound.Samples[i] + noMusic.Samples[i], 1) << "sample " << i;
  }
  EXPECT_FALSE(Onsets(noSound.Samples).size() > 1) << "the music is one sound";
  EXPECT_EQ(noSound.Output.find("sound: catch"), std::string::npos) << "effects never start";
}

}  // namespace
