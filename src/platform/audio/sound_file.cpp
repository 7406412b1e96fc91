#include "platform/audio/sound_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include "platform/core/log.h"

// Declarations only: the implementation comes with the stb library (the web build compiles it).
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {
namespace {

constexpr std::size_t kFirstDecoderArenaBytes = std::size_t{1} << 20;
constexpr std::size_t kMaxDecoderArenaBytes = std::size_t{80} << 20;

bool Fail(std::string* error, const std::string& why) {
  if (error) {
    *error = why;
  }
  return false;
}

void PutLe(std::uint8_t* at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    at[i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

std::uint32_t GetLe32(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// The stream's second packet (the comment header), joined from its Ogg pages; false when the
// pages end or break first.
bool CommentPacket(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& packet) {
  int packets = 0;
  std::size_t at = 0;
  packet.clear();
  while (at + 27 <= bytes.size()) {
    if (bytes[at] != 'O' || bytes[at + 1] != 'g' || bytes[at + 2] != 'g' || bytes[at + 3] != 'S') {
      return false;
    }
    const std::size_t segments = bytes[at + 26];
    std::size_t body = at + 27 + segments;
    if (body > bytes.size()) {
      return false;
    }
    for (std::size_t i = 0; i < segments; ++i) {
      const std::size_t lace = bytes[at + 27 + i];
      if (body + lace > bytes.size()) {
        return false;
      }
      if (packets == 1) {
        packet.insert(packet.end(), bytes.begin() + static_cast<std::ptrdiff_t>(body),
                      bytes.begin() + static_cast<std::ptrdiff_t>(body + lace));
      }
      body += lace;
      if (lace < 255 && ++packets == 2) {
        return true;
      }
    }
    at = body;
  }
  return false;
}

// Whether the comment header's counts fit in its own bytes. The decoder trusts them: a count
// larger than the packet can hold makes it ask for more memory than there is, and then it reads
// its missing list while cleaning up.
bool CommentsFit(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> p;
  if (!CommentPacket(bytes, p) || p.size() < 11 || p[0] != 3) {
    return false;
  }
  std::size_t at = 7;
  auto take = [&](std::uint32_t& value) {
    if (at + 4 > p.size()) {
      return false;
    }
    value = GetLe32(&p[at]);
    at += 4;
    return true;
  };
  std::uint32_t vendor = 0, count = 0;
  if (!take(vendor) || vendor > p.size() - at) {
    return false;
  }
  at += vendor;
  if (!take(count) || count > (p.size() - at) / 4) {
    return false;
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t length = 0;
    if (!take(length) || length > p.size() - at) {
      return false;
    }
    at += length;
  }
  return true;
}

}  // namespace

bool DecodeOgg(std::span<const std::uint8_t> bytes, const std::string& where, DecodedSound& out,
               std::string* error) {
  if (bytes.size() > kMaxSoundFileBytes) {
    return Fail(error, where + ": bigger than " + std::to_string(kMaxSoundFileBytes) + " bytes");
  }
  if (!CommentsFit(bytes)) {
    return Fail(error, where +
                           ": not a readable Ogg Vorbis stream (its headers are cut or "
                           "claim more than they hold)");
  }
  // The decoder works in an arena of ours: left to malloc for itself it loses its setup memory on
  // some of a broken stream's error paths. The first arena holds the comments whatever their
  // count (each needs a pointer and its bytes); a stream whose setup needs more gets a larger one.
  int code = 0;
  std::vector<char> arena(kFirstDecoderArenaBytes + 4 * bytes.size());
  stb_vorbis* v = nullptr;
  while (true) {
    stb_vorbis_alloc alloc{arena.data(), static_cast<int>(arena.size())};
    v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &code, &alloc);
    if (v || code != VORBIS_outofmem || arena.size() >= kMaxDecoderArenaBytes) {
      break;
    }
    arena.resize(arena.size() * 2);
  }
  if (!v) {
    return Fail(error, where + ": not a readable Ogg Vorbis stream (decoder error " +
                           std::to_string(code) + ")");
  }
  const stb_vorbis_info info = stb_vorbis_get_info(v);
  if (info.channels < 1 || info.channels > 2) {
    stb_vorbis_close(v);
    return Fail(error, where + ": " + std::to_string(info.channels) + " channels (1 or 2 wanted)");
  }
  const auto rate = static_cast<int>(info.sample_rate);
  if (rate < 8000 || rate > 96000) {
    stb_vorbis_close(v);
    return Fail(error, where + ": sample rate " + std::to_string(info.sample_rate) +
                           " Hz is outside 8000 to 96000");
  }
  const std::size_t limit = static_cast<std::size_t>(rate) * Audio::kMaxClipSeconds;
  DecodedSound sound;
  sound.SampleRate = rate;
  while (true) {
    int channels = 0;
    float** frame = nullptr;
    const int n = stb_vorbis_get_frame_float(v, &channels, &frame);
    if (n <= 0) {
      break;
    }
    if (channels != info.channels || sound.Samples.size() + static_cast<std::size_t>(n) > limit) {
      stb_vorbis_close(v);
      return Fail(error,
                  channels != info.channels
                      ? where + ": the channel count changes inside the stream"
                      : where + ": longer than " + std::to_string(Audio::kMaxClipSeconds) + " s");
    }
    for (int i = 0; i < n; ++i) {
      float s = frame[0][i];
      if (channels == 2) {
        s = 0.5f * (s + frame[1][i]);
      }
      sound.Samples.push_back(std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f);
    }
  }
  const int decodeError = stb_vorbis_get_error(v);
  stb_vorbis_close(v);
  if (sound.Samples.empty()) {
    return Fail(error, where + ": no audio in the stream (decoder error " +
                           std::to_string(decodeError) + ")");
  }
  out = std::move(sound);
  return true;
}

bool ReadOggFile(const std::filesystem::path& file, DecodedSound& out, std::string* error) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) {
    return Fail(error, file.string() + ": cannot read it (" + ec.message() + ")");
  }
  if (size > kMaxSoundFileBytes) {
    return Fail(error,
                file.string() + ": bigger than " + std::to_string(kMaxSoundFileBytes) + " bytes");
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    return Fail(error, file.string() + ": cannot read it");
  }
  return DecodeOgg(bytes, file.string(), out, error);
}

int LoadSoundFolder(Audio& audio, const std::filesystem::path& folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() == ".ogg" && entry.is_regular_file(ec)) {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  int added = 0;
  for (const auto& file : files) {
    DecodedSound sound;
    std::string error;
    if (!ReadOggFile(file, sound, &error) ||
        !audio.AddClip(file.stem().string(), sound.SampleRate, std::move(sound.Samples), &error)) {
      Log::Error(error);
      continue;
    }
    ++added;
  }
  return added;
}

void ToPcm16(std::span<const float> in, std::vector<std::int16_t>& out) {
  out.resize(in.size());
  for (std::size_t i = 0; i < in.size(); ++i) {
    const float s = std::isfinite(in[i]) ? std::clamp(in[i], -1.0f, 1.0f) : 0.0f;
    out[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
  }
}

WavWriter::~WavWriter() {
  if (_file) {
    std::fclose(_file);
  }
}

bool WavWriter::Begin(const std::filesystem::path& file, int sampleRate, std::string* error) {
  if (_file) {
    std::fclose(_file);
  }
  _path = file;
  _samples = 0;
  _failed = false;
  _file = std::fopen(file.string().c_str(), "wb");
  if (!_file) {
    return Fail(error, "cannot write " + file.string());
  }
  std::uint8_t header[44] = {'R', 'I', 'F', 'F', 0,  0, 0, 0, 'W', 'A', 'V', 'E',
                             'f', 'm', 't', ' ', 16, 0, 0, 0, 1,   0,   1,   0};
  PutLe(header + 24, static_cast<std::uint32_t>(sampleRate), 4);
  PutLe(header + 28, static_cast<std::uint32_t>(sampleRate) * 2, 4);  // bytes per second
  PutLe(header + 32, 2, 2);                                           // bytes per frame
  PutLe(header + 34, 16, 2);                                          // bits per sample
  std::copy_n("data", 4, header + 36);
  _failed = std::fwrite(header, 1, sizeof header, _file) != sizeof header;
  return !_failed || Fail(error, "cannot write " + file.string());
}

void WavWriter::Append(std::span<const float> samples) {
  if (!_file || _failed) {
    return;
  }
  ToPcm16(samples, _pcm);
  _failed = std::fwrite(_pcm.data(), sizeof(std::int16_t), _pcm.size(), _file) != _pcm.size();
  _samples += _pcm.size();
}

bool WavWriter::End(std::string* error) {
  if (!_file) {
    return Fail(error, "no WAV file is open");
  }
  // A RIFF size is 32 bits: a mix past it (about 6 hours) is refused rather than cut silently.
  const std::uint64_t bytes = _samples * 2;
  bool ok = !_failed && bytes + 36 <= 0xffffffffu;
  if (ok) {
    std::uint8_t size[4];
    PutLe(size, static_cast<std::uint32_t>(bytes + 36), 4);
    ok = std::fseek(_file, 4, SEEK_SET) == 0 && std::fwrite(size, 1, 4, _file) == 4;
    PutLe(size, static_cast<std::uint32_t>(bytes), 4);
    ok = ok && std::fseek(_file, 40, SEEK_SET) == 0 && std::fwrite(size, 1, 4, _file) == 4;
  }
  ok = std::fclose(_file) == 0 && ok;
  _file = nullptr;
  return ok || Fail(error, "cannot write " + _path.string());
}

}  // namespace engine
