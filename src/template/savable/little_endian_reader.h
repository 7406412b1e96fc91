#pragma once
// Little-endian values over a save file's bytes. Reading past the end throws SaveFileError with
// the offset; the value readers (byte_readers.h) ask first where a default is allowed instead.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>

namespace framework {

class LittleEndianReader {
 public:
  explicit LittleEndianReader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

  std::size_t Position() const { return _position; }
  std::size_t Length() const { return _bytes.size(); }
  bool HasBytes(std::size_t count) const { return count <= _bytes.size() - _position; }

  // An integer or IEEE value of its own size.
  template <class T>
  T Read() {
    static_assert(std::is_arithmetic_v<T>);
    using Bits =
        std::conditional_t<sizeof(T) == 2, std::uint16_t,
                           std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>;
    static_assert(sizeof(Bits) == sizeof(T));
    const std::uint8_t* at = Take(sizeof(T), "value");
    Bits bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      bits |= static_cast<Bits>(static_cast<Bits>(at[i]) << (8 * i));
    }
    T value;
    std::memcpy(&value, &bits, sizeof(T));
    return value;
  }

  // A base-128 length prefix and that many UTF-8 bytes, kept as they are.
  std::string ReadString();

 private:
  const std::uint8_t* Take(std::size_t count, const char* what);
  std::uint32_t ReadLengthPrefix();

  std::span<const std::uint8_t> _bytes;
  std::size_t _position = 0;
};

}  // namespace framework
