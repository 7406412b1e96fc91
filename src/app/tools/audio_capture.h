#pragma once
// The headless run's sound: after every fixed 1/60 s step the mix of that step is rendered
// (735 samples at 44100 Hz, so a sound started in a step sounds from that step's first sample),
// written to a WAV file with --audio-out and dropped otherwise; with --audio-log each sound that
// starts gets a course line "sound: NAME (gain G, pitch P)". --no-sound and --no-music set the
// stored switches before every track, as a player who turned them off.
#include <string>

#include "app/tools/command_line.h"
#include "platform/audio/sound_file.h"
#include "platform/core/engine.h"

namespace app {

class GameSession;

class AudioCapture {
 public:
  AudioCapture(engine::Engine& engine, GameSession& session, const AppOptions& options);
  ~AudioCapture();
  AudioCapture(const AudioCapture&) = delete;
  AudioCapture& operator=(const AudioCapture&) = delete;

  // Opens the WAV file when one is asked for; false with `error` when it cannot be written.
  bool Open(std::string& error);
  // The stored switches as the options ask; after every reset of the preferences.
  void ApplySwitches();
  // After each step of `seconds` (the runner's fixed step).
  void AfterStep(float seconds);
  // Completes the WAV file; false with `error` when it could not be written.
  bool Finish(std::string& error);

 private:
  engine::Engine& _engine;
  GameSession& _session;
  const AppOptions& _options;
  engine::WavWriter _wav;
  std::vector<float> _block;
  double _owed = 0;  // samples due but not yet rendered (fractions of a step)
};

}  // namespace app
