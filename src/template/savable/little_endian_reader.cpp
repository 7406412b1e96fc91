/*
 * Decodes save data through one bounds-checked step that moves the position only on success, so a
 * failed step leaves it where it was. A string whose characters are cut short has already consumed
 * its prefix.
 */
#include "template/savable/little_endian_reader.h"

#include "template/savable/save_file_error.h"

namespace framework {

const std::uint8_t* LittleEndianReader::Take(std::size_t count, const char* what) {
  if (!HasBytes(count)) {
    throw SaveFileError("Unexpected end of save data at byte " + std::to_string(_position) + ": " +
                        what + " needs " + std::to_string(count) + " bytes, " +
                        std::to_string(_bytes.size() - _position) + " left");
  }
  const std::uint8_t* at = _bytes.data() + _position;
  _position += count;
  return at;
}

// At most five groups of seven bits, as a 32-bit signed length.
std::uint32_t LittleEndianReader::ReadLengthPrefix() {
  const std::size_t start = _position;
  std::uint32_t length = 0;
  for (int group = 0; group < 5; ++group) {
    const std::uint8_t byte = *Take(1, "string length");
    // The fifth group is shifted by 28, which leaves room for four bits only.
    if (group == 4 && (byte & 0x70) != 0) {
      break;  // bits past the 32nd: no length a file can hold
    }
    length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * group);
    if ((byte & 0x80) == 0) {
      // FF FF FF FF 07 gives 0x7FFFFFFF and passes; a last byte of 0F gives 0xFFFFFFFF and is
      // refused.
      if (length > 0x7FFFFFFFu) {
        break;
      }
      return length;
    }
  }
  // A fifth byte with its continuation bit set also ends here.
  throw SaveFileError("Bad string length at byte " + std::to_string(start) + " of save data");
}

std::string LittleEndianReader::ReadString() {
  const std::uint32_t length = ReadLengthPrefix();
  const std::uint8_t* at = Take(length, "string");
  return std::string(reinterpret_cast<const char*>(at), length);
}

}  // namespace framework
