// The mixer: what a voice renders, how it ends, the switches, the pause, the limiter and the
// voice pool, sample by sample.
#include "platform/core/audio.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::Audio;
using engine::PlayParams;
using engine::SoundCategory;

constexpr int kRate = Audio::kSampleRate;

std::vector<float> Constant(int samples, float value) {
  return std::vector<float>(static_cast<std::size_t>(samples), value);
}

std::vector<float> Render(Audio& audio, int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames));
  audio.Render(out.data(), frames);
  return out;
}

float Peak(const std::vector<float>& v, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  float peak = 0;
  for (std::size_t i = from; i < std::min(to, v.size()); ++i) {
    peak = std::max(peak, std::fabs(v[i]));
  }
  return peak;
}

engine::SoundId Add(Audio& audio, const std::string& name, std::vector<float> samples,
                    int rate = kRate) {
  std::string error;
  EXPECT_TRUE(audio.AddClip(name, rate, std::move(samples), &error)) << error;
  return audio.Find(name);
}

TEST(Audio, AOneShotPlaysItsSamplesOnceAndFreesItsVoice) {
  Audio audio;
  std::vector<float> ramp;
  for (int i = 0; i < 100; ++i) {
    ramp.push_back(static_cast<float>(i) / 200.0f);
  }
  const engine::SoundId id = Add(audio, "ramp", ramp);
  engine::VoiceHandle voice = audio.Play(id, {0.5f, 1.0f, false, SoundCategory::Effect});
  ASSERT_TRUE(voice);
  const std::vector<float> out = Render(audio, 150);
  for (int i = 0; i < 100; ++i) {
    EXPECT_FLOAT_EQ(out[i], ramp[i] * 0.5f) << "sample " << i;
  }
  EXPECT_EQ(Peak(out, 100), 0.0f) << "nothing after the clip";
  EXPECT_FALSE(audio.IsPlaying(voice));
  EXPECT_EQ(audio.ActiveVoices(), 0);
}

// Length in output samples of a 1000-sample clip at a rate and pitch.
struct RateCase {
  int clipRate;
  float pitch;
  int expectedLength;
};
class AudioRate : public testing::TestWithParam<RateCase> {};

TEST_P(AudioRate, AClipLastsItsLengthOverRateTimesPitch) {
  Audio audio;
  const RateCase c = GetParam();
  audio.Play(Add(audio, "c", Constant(1000, 0.25f), c.clipRate), {1, c.pitch});
  const std::vector<float> out = Render(audio, 5000);
  const auto sounding = std::count_if(out.begin(), out.end(), [](float s) { return s != 0; });
  EXPECT_NEAR(static_cast<double>(sounding), c.expectedLength, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioRate,
                         testing::Values(RateCase{kRate, 1.0f, 1000}, RateCase{kRate, 2.0f, 500},
                                         RateCase{kRate, 0.5f, 2000},
                                         RateCase{kRate / 2, 1.0f, 2000},
                                         RateCase{kRate / 2, 2.0f, 1000}));

TEST(Audio, ALoopRunsOnAcrossItsEndAndAStopFadesItOutWithinTheRamp) {
  Audio audio;
  engine::VoiceHandle loop = audio.Play(Add(audio, "loop", Constant(64, 0.3f)), {1, 1, true});
  const std::vector<float> running = Render(audio, 1000);
  for (float s : running) {
    ASSERT_FLOAT_EQ(s, 0.3f);
  }
  audio.Stop(loop);
  const int ramp = static_cast<int>(Audio::kRampSeconds * kRate) + 2;
  const std::vector<float> after = Render(audio, ramp + 100);
  EXPECT_LT(after[ramp / 2], 0.3f) << "fading";
  EXPECT_GT(after[ramp / 2], 0.0f) << "not cut";
  EXPECT_EQ(Peak(after, static_cast<std::size_t>(ramp)), 0.0f);
  EXPECT_FALSE(audio.IsPlaying(loop));
}

TEST(Audio, ASwitchedOffCategoryStartsNoOneShotAndSilencesItsLoopsUntilSwitchedOn) {
  Audio audio;
  int started = 0;
  audio.OnStart = [&](const engine::SoundStarted&) { ++started; };
  const engine::SoundId music = Add(audio, "music", Constant(100, 0.2f));
  const engine::SoundId beep = Add(audio, "beep", Constant(100, 0.2f));
  audio.Play(music, {1, 1, true, SoundCategory::Music});
  audio.SetCategoryEnabled(SoundCategory::Effect, false);
  EXPECT_FALSE(audio.Play(beep)) << "an effect with the sound off";
  EXPECT_EQ(started, 1);
  audio.SetCategoryEnabled(SoundCategory::Music, false);
  const int ramp = static_cast<int>(Audio::kRampSeconds * kRate) + 2;
  std::vector<float> off = Render(audio, ramp + 2000);
  EXPECT_EQ(Peak(off, static_cast<std::size_t>(ramp)), 0.0f) << "music off is silent";
  EXPECT_TRUE(audio.IsPlaying(music)) << "the loop keeps its place";
  audio.SetCategoryEnabled(SoundCategory::Music, true);
  std::vector<float> on = Render(audio, ramp + 100);
  EXPECT_LT(on[0], 0.2f) << "fades back in";
  EXPECT_FLOAT_EQ(on.back(), 0.2f);
}

TEST(Audio, PausedOutputDropsOneShotsAndKeepsLoops) {
  Audio audio;
  const engine::SoundId id = Add(audio, "s", Constant(100, 0.2f));
  audio.SetPaused(true);
  EXPECT_FALSE(audio.Play(id));
  EXPECT_TRUE(audio.Play(id, {1, 1, true}));
  audio.SetPaused(false);
  EXPECT_TRUE(audio.Play(id));
}

TEST(Audio, TheLimiterKeepsAPileOfLoudSoundsUnderItsLimitAndLeavesAQuietMixAlone) {
  Audio audio;
  const engine::SoundId loud = Add(audio, "loud", Constant(4000, 0.9f));
  for (int i = 0; i < 8; ++i) {
    audio.Play(loud);
  }
  const std::vector<float> piled = Render(audio, 4000);
  EXPECT_LE(Peak(piled), Audio::kLimit);
  EXPECT_GT(audio.LimitedSamples(), 0u);

  Audio quiet;
  quiet.Play(Add(quiet, "q", Constant(4000, 0.2f)));
  quiet.Play(quiet.Find("q"));
  const std::vector<float> sum = Render(quiet, 4000);
  EXPECT_FLOAT_EQ(Peak(sum), 0.4f);
  EXPECT_EQ(quiet.LimitedSamples(), 0u);
}

TEST(Audio, AFullPoolGivesTheOldestOneShotsVoiceAndNeverALoops) {
  Audio audio;
  const engine::SoundId id = Add(audio, "s", Constant(10000, 0.01f));
  std::vector<engine::VoiceHandle> voices;
  for (int i = 0; i < Audio::kVoices; ++i) {
    voices.push_back(audio.Play(id));
    audio.Render(nullptr, 1);  // each a sample older than the next
  }
  engine::VoiceHandle extra = audio.Play(id);
  ASSERT_TRUE(extra);
  EXPECT_FALSE(audio.IsPlaying(voices[0])) << "the oldest was taken";
  EXPECT_TRUE(audio.IsPlaying(voices[1]));
  audio.SetGain(voices[0], 0.0f);  // a stale handle must not reach the voice's new sound
  EXPECT_FLOAT_EQ(Render(audio, 1)[0], 0.01f * Audio::kVoices);

  Audio loops;
  const engine::SoundId l = Add(loops, "l", Constant(100, 0.001f));
  for (int i = 0; i < Audio::kVoices; ++i) {
    ASSERT_TRUE(loops.Play(l, {1, 1, true}));
  }
  EXPECT_FALSE(loops.Play(l)) << "loops are never cut for a one-shot";
}

TEST(Audio, TheBankRefusesClipsItCannotPlay) {
  struct Case {
    std::string name;
    int rate;
    std::size_t samples;
  };
  for (const Case& c :
       {Case{"", kRate, 10}, Case{"r", 100, 10}, Case{"r", 200000, 10}, Case{"e", kRate, 0},
        Case{"long", 8000, 8000u * (Audio::kMaxClipSeconds + 1)}}) {
    Audio audio;
    std::string error;
    EXPECT_FALSE(audio.AddClip(c.name, c.rate, std::vector<float>(c.samples, 0.1f), &error))
        << c.name << " " << c.rate;
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(audio.ClipCount(), 0u);
  }
  Audio audio;
  EXPECT_FALSE(audio.Play("missing"));
  std::vector<float> odd = {NAN, 5.0f, -INFINITY};
  ASSERT_TRUE(audio.AddClip("odd", kRate, odd, nullptr));
  audio.Play("odd");
  const std::vector<float> out = Render(audio, 3);
  EXPECT_EQ(out[0], 0.0f) << "a NaN sample plays as silence";
  EXPECT_LE(Peak(out), Audio::kLimit);
}

TEST(Audio, TheSameCallsRenderTheSameSamples) {
  auto run = [] {
    Audio audio;
    std::vector<float> tone;
    for (int i = 0; i < 3000; ++i) {
      tone.push_back(0.5f * std::sin(static_cast<float>(i) * 0.05f));
    }
    const engine::SoundId id = Add(audio, "tone", tone, 22050);
    std::vector<float> out;
    for (int frame = 0; frame < 60; ++frame) {
      if (frame % 7 == 0) {
        audio.Play(id, {0.7f, 0.8f + 0.01f * static_cast<float>(frame)});
      }
      std::vector<float> block = Render(audio, 735);
      out.insert(out.end(), block.begin(), block.end());
    }
    return out;
  };
  EXPECT_EQ(run(), run());
}

}  // namespace
