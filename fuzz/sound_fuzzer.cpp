// Any bytes as an Ogg Vorbis sound file. stb_vorbis is compiled into this target (see
// stb_vorbis_fuzz.cpp) so that the sanitizers and the fuzzer's coverage reach into the decoder.
#include <cstdint>
#include <string>

#include "platform/audio/sound_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::DecodedSound sound;
  std::string error;
  if (engine::DecodeOgg({data, size}, "fuzz.ogg", sound, &error)) {
    engine::Audio audio;
    audio.AddClip("fuzz", sound.SampleRate, std::move(sound.Samples), &error);
  }
  return 0;
}
