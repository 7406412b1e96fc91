#pragma once
// The engine's mix on the sound device, through OpenAL (OpenAL Soft on the desktop, emscripten's
// OpenAL on Web Audio in the browser): one source fed a short queue of buffers, each refilled
// from the mix on the main thread when the device has played it. OpenAL's own thread only ever
// reads buffers handed to it, so nothing of ours is shared with it. Without a device the mix
// still runs at the frame's pace (so sounds end as they would) and the game is silent.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/audio.h"

namespace app {

class OpenAlOutput {
 public:
  // Samples per buffer and buffers queued: 4 x 1024 at 44100 Hz keeps about 90 ms ahead; the
  // browser's OpenAL schedules its queue 100 ms ahead on a timer, so it gets twice that.
  static constexpr int kBufferFrames = 1024;
#ifdef __EMSCRIPTEN__
  static constexpr int kBuffers = 8;
#else
  static constexpr int kBuffers = 4;
#endif

  explicit OpenAlOutput(engine::Audio& audio) : _audio(audio) {}
  ~OpenAlOutput();
  OpenAlOutput(const OpenAlOutput&) = delete;
  OpenAlOutput& operator=(const OpenAlOutput&) = delete;

  // Opens the default device and starts the stream. False, with one log line saying the game
  // plays silently, when there is no device (a server, CI, Xvfb).
  bool Open();
  bool IsOpen() const { return _device != nullptr; }
  // After each frame: refills what the device has played; without a device, advances the mix by
  // `seconds` (the frame's real time).
  void Pump(float seconds);
  // Holds the device (a hidden browser tab, no touch yet): the mix stands still and one-shots
  // are dropped until resumed.
  void SetPaused(bool paused);
  bool Paused() const { return _paused; }

 private:
  void Fill(unsigned buffer);
  void Close();

  engine::Audio& _audio;
  void* _device = nullptr;   // ALCdevice (OpenAL's header stays out of this one)
  void* _context = nullptr;  // ALCcontext
  unsigned _source = 0;
  std::array<unsigned, kBuffers> _buffers{};
  std::vector<float> _mix = std::vector<float>(kBufferFrames);
  std::vector<std::int16_t> _pcm = std::vector<std::int16_t>(kBufferFrames);
  double _owed = 0;  // samples due without a device
  bool _paused = false;
};

}  // namespace app
