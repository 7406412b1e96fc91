#include "app/tools/audio_capture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/session/game_session.h"
#include "template/ui/sound_settings.h"

namespace app {

AudioCapture::AudioCapture(engine::Engine& engine, GameSession& session, const AppOptions& options)
    : _engine(engine), _session(session), _options(options) {
  if (_options.AudioLog) {
    _engine.GetAudio().OnStart = [this](const engine::SoundStarted& s) {
      char line[160];
      std::snprintf(line, sizeof line, "  [%6.2f s] sound: %.*s (gain %.2f, pitch %.2f)",
                    _session.SceneTime(), static_cast<int>(s.Name.size()), s.Name.data(),
                    s.Params.Gain, s.Params.Pitch);
      _session.Report(line);
    };
  }
}

AudioCapture::~AudioCapture() { _engine.GetAudio().OnStart = nullptr; }

bool AudioCapture::Open(std::string& error) {
  ApplySwitches();
  engine::Audio& audio = _engine.GetAudio();
  if (!_options.AudioOnly.empty()) {
    for (const std::string& name : _options.AudioOnly) {
      if (audio.Find(name) == engine::kNoSound) {
        error = "--audio-only: the build has no sound named \"" + name + "\"";
        return false;
      }
    }
    for (std::size_t i = 0; i < audio.ClipCount(); ++i) {
      const auto id = static_cast<engine::SoundId>(i);
      const bool heard = std::find(_options.AudioOnly.begin(), _options.AudioOnly.end(),
                                   audio.NameOf(id)) != _options.AudioOnly.end();
      audio.SetClipMuted(id, !heard);
    }
  }
  return _options.AudioOut.empty() ||
         _wav.Begin(_options.AudioOut, engine::Audio::kSampleRate, &error);
}

void AudioCapture::ApplySwitches() {
  engine::Preferences& prefs = _engine.GetPreferences();
  if (_options.NoSound) {
    prefs.SetInt(framework::SoundSettings::SoundId, 0);
  }
  if (_options.NoMusic) {
    prefs.SetInt(framework::SoundSettings::MusicId, 0);
  }
  framework::SoundSettings::Apply(_engine);
}

void AudioCapture::AfterStep(float seconds) {
  _owed += static_cast<double>(seconds) * engine::Audio::kSampleRate;
  const auto frames = static_cast<int>(std::floor(_owed));
  _owed -= frames;
  if (frames <= 0) {
    return;
  }
  if (!_wav.IsOpen()) {
    _engine.GetAudio().Render(nullptr, frames);
    return;
  }
  _block.resize(static_cast<std::size_t>(frames));
  _engine.GetAudio().Render(_block.data(), frames);
  _wav.Append(_block);
}

bool AudioCapture::Finish(std::string& error) { return !_wav.IsOpen() || _wav.End(&error); }

}  // namespace app
