#pragma once
// Sound: a bank of decoded clips the game plays by name, and the mixer that turns the playing
// voices into samples. The service knows no device: a front end pulls the mix with Render (an
// OpenAL stream, a WAV file, nothing at all) at its own pace, always on the main thread, so no
// audio thread ever touches this state.
//
// - Clips are mono floats at any rate; the mixer resamples them (rate x pitch) to kSampleRate.
// - Two categories with their own switch: effects and music. A one-shot of a switched-off
//   category does not start; a loop keeps running silently and comes back when switched on.
//   A switch ramps over kRampSeconds, so nothing clicks.
// - At most kVoices voices; a one-shot past that takes the oldest one-shot's voice.
// - Paused (a hidden browser tab, a context not yet allowed to play): one-shots are dropped,
//   loops hold their place; nothing queues up to burst out when the output comes back.
// - The mix goes through a peak limiter at kLimit, so overlapping sounds never clip.
// Playing, stopping and rendering allocate nothing.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class SoundCategory : std::uint8_t { Effect, Music };

using SoundId = std::int32_t;
constexpr SoundId kNoSound = -1;

struct PlayParams {
  float Gain = 1.0f;   // linear, 0 to 1
  float Pitch = 1.0f;  // playback rate factor, clamped to [0.25, 4]
  bool Loop = false;
  SoundCategory Category = SoundCategory::Effect;
};

// A playing voice; stale (plays nothing) once the voice ended or was taken by another sound.
struct VoiceHandle {
  std::uint32_t Slot = 0;
  std::uint32_t Generation = 0;  // 0: no voice
  explicit operator bool() const { return Generation != 0; }
};

// A sound that started, for logs and tests.
struct SoundStarted {
  SoundId Sound = kNoSound;
  std::string_view Name;
  PlayParams Params;
  double Clock = 0;  // seconds of mix rendered when it started
};

class Audio {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kVoices = 32;
  static constexpr float kRampSeconds = 0.02f;
  static constexpr float kLimit = 0.84f;  // -1.5 dBFS
  // Longest clip the bank takes, in seconds of its own rate.
  static constexpr int kMaxClipSeconds = 120;

  Audio();

  // --- the bank ---
  // Adds (or replaces) a clip; false with `error` for an empty name or clip, a rate outside
  // 8000 to 96000 Hz or one longer than kMaxClipSeconds. Not while sounds are rendering.
  bool AddClip(std::string name, int sampleRate, std::vector<float> samples, std::string* error);
  SoundId Find(std::string_view name) const;  // kNoSound when the bank has no such clip
  std::string_view NameOf(SoundId sound) const;
  float DurationOf(SoundId sound) const;  // seconds; 0 for kNoSound
  std::size_t ClipCount() const { return _clips.size(); }
  // A muted clip still starts and plays (and is told to OnStart) but adds nothing to the mix:
  // for listening to some sounds alone in their place.
  void SetClipMuted(SoundId sound, bool muted);

  // --- voices ---
  // An empty handle when nothing starts: kNoSound, a switched-off category's one-shot, a paused
  // output's one-shot, or every voice busy with loops.
  VoiceHandle Play(SoundId sound, const PlayParams& params = {});
  VoiceHandle Play(std::string_view name, const PlayParams& params = {});
  // Fades the voice out over `fadeSeconds` (at least one sample); a stale handle does nothing.
  void Stop(VoiceHandle voice, float fadeSeconds = kRampSeconds);
  void SetGain(VoiceHandle voice, float gain);
  void SetPitch(VoiceHandle voice, float pitch);
  bool IsPlaying(VoiceHandle voice) const;
  // Whether any voice, fading or not, plays this clip.
  bool IsPlaying(SoundId sound) const;
  void StopAll();
  int ActiveVoices() const;

  // --- switches and output ---
  void SetCategoryEnabled(SoundCategory category, bool enabled);
  bool CategoryEnabled(SoundCategory category) const;
  void SetPaused(bool paused) { _paused = paused; }
  bool Paused() const { return _paused; }
  // Mixes `frames` mono samples into `out` (overwritten), or only advances the voices when `out`
  // is null. A frame count of 0 or less does nothing.
  void Render(float* out, int frames);
  // Seconds of mix rendered so far.
  double Clock() const { return static_cast<double>(_rendered) / kSampleRate; }
  // Samples the limiter had to turn down so far (0 for a mix with headroom).
  std::uint64_t LimitedSamples() const { return _limited; }

  // Called for every sound that starts (a plain slot: a later assignment replaces it).
  std::function<void(const SoundStarted&)> OnStart;

 private:
  struct Clip {
    std::string Name;
    int SampleRate = kSampleRate;
    std::vector<float> Samples;
    bool Muted = false;
  };
  struct Voice {
    SoundId Sound = kNoSound;
    std::uint32_t Generation = 0;  // 0: free
    double Position = 0;           // in the clip's samples
    float Gain = 1;
    float Pitch = 1;
    float Fade = 1;      // 1 playing; falls to 0 when stopping, then the voice frees
    float FadeStep = 0;  // per output sample; 0 while not stopping
    bool Loop = false;
    SoundCategory Category = SoundCategory::Effect;
    std::uint64_t StartedAt = 0;  // render position when it started, for stealing the oldest
  };

  Voice* Live(VoiceHandle voice);
  const Voice* Live(VoiceHandle voice) const;
  Voice* FreeVoice();
  void MixVoice(Voice& voice, float* mix, int frames);
  void Limit(float* mix, int frames);

  std::vector<Clip> _clips;
  std::array<Voice, kVoices> _voices{};
  std::uint32_t _nextGeneration = 1;
  std::array<float, 2> _categoryGain{1, 1};
  std::array<bool, 2> _categoryOn{true, true};
  std::vector<float> _scratch;  // a discarded render's mix
  float _limiterGain = 1;
  std::uint64_t _rendered = 0;
  std::uint64_t _limited = 0;
  bool _paused = false;
};

}  // namespace engine
