#include "app/audio/openal_output.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <unistd.h>
#endif

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/audio/sound_file.h"
#include "platform/core/log.h"

#ifdef __EMSCRIPTEN__
// emscripten's OpenAL has the device pause (ALC_SOFT_pause_device) under these names; they
// suspend and resume the page's AudioContext.
extern "C" void emscripten_alcDevicePauseSOFT(ALCdevice* device);
extern "C" void emscripten_alcDeviceResumeSOFT(ALCdevice* device);
#define PauseDevice emscripten_alcDevicePauseSOFT
#define ResumeDevice emscripten_alcDeviceResumeSOFT
#else
#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>
#define PauseDevice alcDevicePauseSOFT
#define ResumeDevice alcDeviceResumeSOFT
#endif

namespace app {
namespace {
ALCdevice* Device(void* device) { return static_cast<ALCdevice*>(device); }
ALCcontext* Context(void* context) { return static_cast<ALCcontext*>(context); }

// The default device. On a machine without sound the system's audio library and OpenAL Soft
// each print their own complaints while they look: those stay quiet, the game says it once.
ALCdevice* OpenDefaultDevice() {
#ifdef __EMSCRIPTEN__
  return alcOpenDevice(nullptr);
#else
  ::setenv("ALSOFT_LOGLEVEL", "0", 0);  // unless the user asks for OpenAL Soft's log
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (saved >= 0 && quiet >= 0) {
    ::dup2(quiet, STDERR_FILENO);
  }
  ALCdevice* device = alcOpenDevice(nullptr);
  if (saved >= 0 && quiet >= 0) {
    ::dup2(saved, STDERR_FILENO);
  }
  for (int fd : {saved, quiet}) {
    if (fd >= 0) {
      ::close(fd);
    }
  }
  return device;
#endif
}
}  // namespace

OpenAlOutput::~OpenAlOutput() { Close(); }

bool OpenAlOutput::Open() {
  if (_device) {
    return true;
  }
  _device = OpenDefaultDevice();
  if (!_device) {
    engine::Log::Warning("audio: no sound device; the game plays silently");
    return false;
  }
  _context = alcCreateContext(Device(_device), nullptr);
  if (!_context || !alcMakeContextCurrent(Context(_context))) {
    engine::Log::Warning("audio: the sound device gave no context; the game plays silently");
    Close();
    return false;
  }
  alGenSources(1, &_source);
  alGenBuffers(kBuffers, _buffers.data());
  if (alGetError() != AL_NO_ERROR) {
    engine::Log::Warning("audio: the sound device refused a stream; the game plays silently");
    Close();
    return false;
  }
  for (unsigned buffer : _buffers) {
    Fill(buffer);
  }
  alSourceQueueBuffers(_source, kBuffers, _buffers.data());
  alSourcePlay(_source);
  const ALCchar* name = alcGetString(Device(_device), ALC_DEVICE_SPECIFIER);
  engine::Log::Info(std::string("audio: playing on ") + (name ? name : "the default device"));
  return true;
}

void OpenAlOutput::Close() {
  if (_context) {
    if (_source) {
      alSourceStop(_source);
      alSourcei(_source, AL_BUFFER, 0);
      alDeleteSources(1, &_source);
      alDeleteBuffers(kBuffers, _buffers.data());
      _source = 0;
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(Context(_context));
    _context = nullptr;
  }
  if (_device) {
    alcCloseDevice(Device(_device));
    _device = nullptr;
  }
}

void OpenAlOutput::Fill(unsigned buffer) {
  _audio.Render(_mix.data(), kBufferFrames);
  engine::ToPcm16(_mix, _pcm);
  alBufferData(buffer, AL_FORMAT_MONO16, _pcm.data(),
               static_cast<ALsizei>(_pcm.size() * sizeof(std::int16_t)),
               engine::Audio::kSampleRate);
}

void OpenAlOutput::Pump(float seconds) {
  if (_paused) {
    return;
  }
  if (!_device) {
    _owed += static_cast<double>(seconds) * engine::Audio::kSampleRate;
    const auto frames = static_cast<int>(std::floor(_owed));
    _owed -= frames;
    _audio.Render(nullptr, frames);
    return;
  }
  ALint processed = 0;
  alGetSourcei(_source, AL_BUFFERS_PROCESSED, &processed);
  for (ALint i = 0; i < processed; ++i) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(_source, 1, &buffer);
    Fill(buffer);
    alSourceQueueBuffers(_source, 1, &buffer);
  }
  // A frame longer than the queue (a scene load) lets the source run dry: it stops, so start it
  // again on what is queued now.
  ALint state = 0;
  alGetSourcei(_source, AL_SOURCE_STATE, &state);
  if (state != AL_PLAYING) {
    alSourcePlay(_source);
  }
}

void OpenAlOutput::SetPaused(bool paused) {
  if (paused == _paused) {
    return;
  }
  _paused = paused;
  _audio.SetPaused(paused);
  if (_device) {
    if (paused) {
      PauseDevice(Device(_device));
    } else {
      ResumeDevice(Device(_device));
    }
  }
}

}  // namespace app
