#pragma once
// The in-memory buffer a save is written into. Capacity is 0 until the first write, then 256
// bytes; a write that would run past it makes it the larger of twice the capacity and the length
// needed. No single write is longer than 256 bytes (strings go in pieces), so the buffer, which the
// file receives whole, is always 256 times a power of two with a zero tail after the content.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace framework {

class GrowingBuffer {
 public:
  static constexpr std::size_t FirstCapacity = 256;
  static constexpr std::size_t MaxWrite = 256;

  void Write(std::span<const std::uint8_t> bytes);

  // An integer or IEEE value, little-endian.
  template <class T>
  void WriteValue(T value) {
    static_assert(std::is_arithmetic_v<T>);
    std::uint8_t raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    std::uint8_t little[sizeof(T)];
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      little[i] = IsLittleEndian() ? raw[i] : raw[sizeof(T) - 1 - i];
    }
    Write(little);
  }

  // `count` values in a row, as WriteValue would write them one by one (whole tables go in
  // blocks of at most MaxWrite bytes, which grows the buffer exactly as single values do).
  template <class T>
  void WriteValues(const T* values, std::size_t count) {
    static_assert(std::is_arithmetic_v<T>);
    if (!IsLittleEndian()) {
      for (std::size_t i = 0; i < count; ++i) {
        WriteValue(values[i]);
      }
      return;
    }
    const std::size_t perBlock = MaxWrite / sizeof(T);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(values);
    for (std::size_t done = 0; done < count; done += perBlock) {
      const std::size_t n = std::min(perBlock, count - done);
      Write(std::span<const std::uint8_t>(bytes + done * sizeof(T), n * sizeof(T)));
    }
  }

  // Length prefix (base-128, least significant group first) and the UTF-8 bytes.
  void WriteString(std::string_view text);

  std::size_t Length() const { return _length; }
  std::size_t Capacity() const { return _bytes.size(); }
  // The whole buffer: content and zero tail.
  const std::vector<std::uint8_t>& Bytes() const { return _bytes; }
  std::vector<std::uint8_t> Release() { return std::move(_bytes); }

 private:
  static bool IsLittleEndian() {
    const std::uint16_t probe = 1;
    std::uint8_t first;
    std::memcpy(&first, &probe, 1);
    return first == 1;
  }

  std::vector<std::uint8_t> _bytes;  // size is the capacity
  std::size_t _length = 0;
};

}  // namespace framework
