#pragma once
// Sound files: Ogg Vorbis clips read into the engine's sound bank (stb_vorbis), and the mix
// written out as a 16-bit mono WAV. A file that is not a readable Ogg Vorbis stream, has more
// than two channels, a rate outside 8000 to 96000 Hz, is bigger than kMaxSoundFileBytes or
// decodes longer than Audio::kMaxClipSeconds is refused with one error naming the file; nothing
// of it reaches the bank.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/core/audio.h"

namespace engine {

constexpr std::uintmax_t kMaxSoundFileBytes = 4u << 20;

struct DecodedSound {
  int SampleRate = 0;
  std::vector<float> Samples;  // mono: a stereo stream is averaged
};

// `where` names the data in the error.
bool DecodeOgg(std::span<const std::uint8_t> bytes, const std::string& where, DecodedSound& out,
               std::string* error);
bool ReadOggFile(const std::filesystem::path& file, DecodedSound& out, std::string* error);

// Every "*.ogg" of `folder` (not its subfolders), by name order, into the bank under its file
// name without the extension. A file that fails is logged as an error and skipped. Returns the
// clips added; a missing folder adds none and logs nothing.
int LoadSoundFolder(Audio& audio, const std::filesystem::path& folder);

// Float samples to 16-bit, rounded and clamped.
void ToPcm16(std::span<const float> in, std::vector<std::int16_t>& out);

// A WAV file written as it is rendered: Begin, Append any number of times, End (which fills
// in the sizes). False with `error` when the file cannot be written.
class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  bool Begin(const std::filesystem::path& file, int sampleRate, std::string* error);
  void Append(std::span<const float> samples);
  bool End(std::string* error);
  bool IsOpen() const { return _file != nullptr; }

 private:
  std::FILE* _file = nullptr;
  std::filesystem::path _path;
  std::uint64_t _samples = 0;
  std::vector<std::int16_t> _pcm;
  bool _failed = false;
};

}  // namespace engine
