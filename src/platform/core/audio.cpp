#include "platform/core/audio.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Renders are mixed in pieces of this many samples, so a discarded render needs no more room.
constexpr int kChunk = 2048;
// The limiter lets go over about 50 ms.
const float kLimiterRelease = 1.0f - std::exp(-1.0f / (0.05f * Audio::kSampleRate));
constexpr float kRampStep = 1.0f / (Audio::kRampSeconds * Audio::kSampleRate);

std::size_t Index(SoundCategory category) { return static_cast<std::size_t>(category); }

float Clamp(float value, float low, float high) {
  return std::isfinite(value) ? std::clamp(value, low, high) : low;
}

}  // namespace

Audio::Audio() { _scratch.resize(kChunk); }

bool Audio::AddClip(std::string name, int sampleRate, std::vector<float> samples,
                    std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) {
      *error = "sound \"" + name + "\": " + why;
    }
    return false;
  };
  if (name.empty()) {
    return fail("a clip needs a name");
  }
  if (sampleRate < 8000 || sampleRate > 96000) {
    return fail("sample rate " + std::to_string(sampleRate) + " Hz is outside 8000 to 96000");
  }
  if (samples.empty()) {
    return fail("no samples");
  }
  if (samples.size() > static_cast<std::size_t>(sampleRate) * kMaxClipSeconds) {
    return fail("longer than " + std::to_string(kMaxClipSeconds) + " s");
  }
  for (float& s : samples) {
    s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
  }
  if (SoundId existing = Find(name); existing != kNoSound) {
    StopAll();  // a replaced clip must not be read by a voice mid-way
    _clips[static_cast<std::size_t>(existing)] = {std::move(name), sampleRate, std::move(samples),
                                                  false};
    return true;
  }
  _clips.push_back({std::move(name), sampleRate, std::move(samples), false});
  return true;
}

SoundId Audio::Find(std::string_view name) const {
  for (std::size_t i = 0; i < _clips.size(); ++i) {
    if (_clips[i].Name == name) {
      return static_cast<SoundId>(i);
    }
  }
  return kNoSound;
}

std::string_view Audio::NameOf(SoundId sound) const {
  return sound >= 0 && static_cast<std::size_t>(sound) < _clips.size()
             ? std::string_view(_clips[static_cast<std::size_t>(sound)].Name)
             : std::string_view();
}

float Audio::DurationOf(SoundId sound) const {
  if (sound < 0 || static_cast<std::size_t>(sound) >= _clips.size()) {
    return 0;
  }
  const Clip& clip = _clips[static_cast<std::size_t>(sound)];
  return static_cast<float>(clip.Samples.size()) / static_cast<float>(clip.SampleRate);
}

void Audio::SetClipMuted(SoundId sound, bool muted) {
  if (sound >= 0 && static_cast<std::size_t>(sound) < _clips.size()) {
    _clips[static_cast<std::size_t>(sound)].Muted = muted;
  }
}

Audio::Voice* Audio::FreeVoice() {
  Voice* oldest = nullptr;
  for (Voice& v : _voices) {
    if (v.Generation == 0) {
      return &v;
    }
    if (!v.Loop && (!oldest || v.StartedAt < oldest->StartedAt)) {
      oldest = &v;
    }
  }
  return oldest;
}

VoiceHandle Audio::Play(SoundId sound, const PlayParams& params) {
  if (sound < 0 || static_cast<std::size_t>(sound) >= _clips.size()) {
    return {};
  }
  if (!params.Loop && (_paused || !_categoryOn[Index(params.Category)])) {
    return {};
  }
  Voice* v = FreeVoice();
  if (!v) {
    return {};
  }
  if (++_nextGeneration == 0) {
    _nextGeneration = 1;
  }
  *v = Voice{};
  v->Sound = sound;
  v->Generation = _nextGeneration;
  v->Gain = Clamp(params.Gain, 0, 1);
  v->Pitch = Clamp(params.Pitch, 0.25f, 4);
  v->Loop = params.Loop;
  v->Category = params.Category;
  v->StartedAt = _rendered;
  if (OnStart) {
    PlayParams used = params;
    used.Gain = v->Gain;
    used.Pitch = v->Pitch;
    OnStart(SoundStarted{sound, NameOf(sound), used, Clock()});
  }
  return {static_cast<std::uint32_t>(v - _voices.data()), v->Generation};
}

VoiceHandle Audio::Play(std::string_view name, const PlayParams& params) {
  return Play(Find(name), params);
}

Audio::Voice* Audio::Live(VoiceHandle voice) {
  if (!voice || voice.Slot >= _voices.size()) {
    return nullptr;
  }
  Voice& v = _voices[voice.Slot];
  return v.Generation == voice.Generation ? &v : nullptr;
}

const Audio::Voice* Audio::Live(VoiceHandle voice) const {
  return const_cast<Audio*>(this)->Live(voice);
}

void Audio::Stop(VoiceHandle voice, float fadeSeconds) {
  if (Voice* v = Live(voice)) {
    const float samples = std::max(1.0f, Clamp(fadeSeconds, 0, 10) * kSampleRate);
    v->FadeStep = std::max(v->FadeStep, 1.0f / samples);
  }
}

void Audio::SetGain(VoiceHandle voice, float gain) {
  if (Voice* v = Live(voice)) {
    v->Gain = Clamp(gain, 0, 1);
  }
}

void Audio::SetPitch(VoiceHandle voice, float pitch) {
  if (Voice* v = Live(voice)) {
    v->Pitch = Clamp(pitch, 0.25f, 4);
  }
}

bool Audio::IsPlaying(VoiceHandle voice) const { return Live(voice) != nullptr; }

bool Audio::IsPlaying(SoundId sound) const {
  return sound != kNoSound && std::any_of(_voices.begin(), _voices.end(), [&](const Voice& v) {
           return v.Generation != 0 && v.Sound == sound;
         });
}

void Audio::StopAll() {
  for (Voice& v : _voices) {
    v = Voice{};
  }
}

int Audio::ActiveVoices() const {
  return static_cast<int>(std::count_if(_voices.begin(), _voices.end(),
                                        [](const Voice& v) { return v.Generation != 0; }));
}

void Audio::SetCategoryEnabled(SoundCategory category, bool enabled) {
  const std::size_t c = Index(category);
  _categoryOn[c] = enabled;
  // With nothing of it playing there is nothing to click: the switch holds from the next sample.
  if (std::none_of(_voices.begin(), _voices.end(),
                   [&](const Voice& v) { return v.Generation != 0 && v.Category == category; })) {
    _categoryGain[c] = enabled ? 1.0f : 0.0f;
  }
}

bool Audio::CategoryEnabled(SoundCategory category) const { return _categoryOn[Index(category)]; }

// Linear interpolation between the clip's samples; a loop reads across its end into its start.
void Audio::MixVoice(Voice& v, float* mix, int frames) {
  const Clip& clip = _clips[static_cast<std::size_t>(v.Sound)];
  const std::size_t n = clip.Samples.size();
  const double step =
      static_cast<double>(clip.SampleRate) / kSampleRate * static_cast<double>(v.Pitch);
  const std::size_t c = Index(v.Category);
  const float clipGain = clip.Muted ? 0.0f : 1.0f;
  float categoryGain = _categoryGain[c];
  const float categoryTarget = _categoryOn[c] ? 1.0f : 0.0f;
  for (int i = 0; i < frames; ++i) {
    if (v.Position >= static_cast<double>(n)) {
      if (!v.Loop) {
        v = Voice{};
        return;
      }
      v.Position = std::fmod(v.Position, static_cast<double>(n));
    }
    const auto at = static_cast<std::size_t>(v.Position);
    const auto frac = static_cast<float>(v.Position - static_cast<double>(at));
    const std::size_t next = at + 1 < n ? at + 1 : (v.Loop ? 0 : at);
    const float sample = clip.Samples[at] + (clip.Samples[next] - clip.Samples[at]) * frac;
    categoryGain = categoryGain < categoryTarget
                       ? std::min(categoryTarget, categoryGain + kRampStep)
                       : std::max(categoryTarget, categoryGain - kRampStep);
    mix[i] += sample * clipGain * v.Gain * v.Fade * categoryGain;
    v.Position += step;
    if (v.FadeStep > 0) {
      v.Fade -= v.FadeStep;
      if (v.Fade <= 0) {
        v = Voice{};
        return;
      }
    }
  }
}

// Instant attack, so no sample ever passes the limit; a slow release, so a short overlap only
// dips the mix.
void Audio::Limit(float* mix, int frames) {
  for (int i = 0; i < frames; ++i) {
    _limiterGain += (1.0f - _limiterGain) * kLimiterRelease;
    const float level = std::fabs(mix[i]) * _limiterGain;
    if (level > kLimit) {
      _limiterGain = kLimit / std::fabs(mix[i]);
      ++_limited;
    }
    mix[i] = std::clamp(mix[i] * _limiterGain, -kLimit, kLimit);
  }
}

void Audio::Render(float* out, int frames) {
  while (frames > 0) {
    const int count = std::min(frames, kChunk);
    float* mix = out ? out : _scratch.data();
    std::fill(mix, mix + count, 0.0f);
    for (Voice& v : _voices) {
      if (v.Generation != 0) {
        MixVoice(v, mix, count);
      }
    }
    // Every category ramps whether or not a voice of it played.
    for (std::size_t c = 0; c < _categoryGain.size(); ++c) {
      const float target = _categoryOn[c] ? 1.0f : 0.0f;
      const float ramp = kRampStep * static_cast<float>(count);
      _categoryGain[c] = _categoryGain[c] < target ? std::min(target, _categoryGain[c] + ramp)
                                                   : std::max(target, _categoryGain[c] - ramp);
    }
    Limit(mix, count);
    _rendered += static_cast<std::uint64_t>(count);
    frames -= count;
    if (out) {
      out += count;
    }
  }
}

}  // namespace engine
