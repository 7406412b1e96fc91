/*
 * Appends to a vector whose size is the capacity, while a separate length marks where the content
 * ends.
 */
#include "template/savable/growing_buffer.h"

#include <algorithm>

namespace framework {

void GrowingBuffer::Write(std::span<const std::uint8_t> bytes) {
  const std::size_t needed = _length + bytes.size();
  if (needed > _bytes.size()) {
    // With 200 of 256 bytes used, 100 more need 300, so the capacity becomes 512.
    const std::size_t grown = _bytes.empty() ? FirstCapacity : _bytes.size() * 2;
    _bytes.resize(std::max(grown, needed), 0);
  }
  std::copy(bytes.begin(), bytes.end(), _bytes.begin() + static_cast<std::ptrdiff_t>(_length));
  _length = needed;
}

void GrowingBuffer::WriteString(std::string_view text) {
  std::uint8_t prefix[5];
  std::size_t prefixLength = 0;
  auto length = static_cast<std::uint32_t>(text.size());
  // The body runs at least once, so an empty string still writes a single zero byte. Length 300
  // gives 0xAC (44 plus the continuation bit), then 0x02.
  do {
    std::uint8_t group = length & 0x7F;
    length >>= 7;
    if (length != 0) {
      group |= 0x80;
    }
    prefix[prefixLength++] = group;
  } while (length != 0);
  Write(std::span<const std::uint8_t>(prefix, prefixLength));

  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  for (std::size_t done = 0; done < text.size(); done += MaxWrite) {
    Write(std::span<const std::uint8_t>(bytes + done, std::min(MaxWrite, text.size() - done)));
  }
}

}  // namespace framework
